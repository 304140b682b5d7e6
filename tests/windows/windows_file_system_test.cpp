#include <gtest/gtest.h>

#include <string>

#include "platform/file_system.h"
#include "tests/support/temp_folder.h"

namespace {

using Access = FileSystem::Access;
using Creation = FileSystem::Creation;

}  // namespace

// Share mode 0: while a file is held, no other open of it succeeds, for reading or
// writing; once closed it opens again.
TEST(WindowsFileSystem, AHeldFileOpensForNobodyElse) {
    TempFolder folder;
    TempFolder::write("held.txt", "content");
    FileSystem& files = native_file_system();
    for (Access held_for : {Access::read, Access::write}) {
        const FileSystem::Handle held = files.open_exclusive("held.txt", held_for, Creation::open_existing);
        ASSERT_NE(held, FileSystem::invalid_handle);
        EXPECT_EQ(files.open_exclusive("held.txt", Access::read, Creation::open_existing), FileSystem::invalid_handle);
        EXPECT_EQ(files.open_exclusive("held.txt", Access::write, Creation::open_always), FileSystem::invalid_handle);
        EXPECT_FALSE(files.remove("held.txt"));
        EXPECT_FALSE(files.rename("held.txt", "other.txt"));
        EXPECT_TRUE(files.close(held));
    }
    const FileSystem::Handle again = files.open_exclusive("held.txt", Access::read, Creation::open_existing);
    ASSERT_NE(again, FileSystem::invalid_handle);
    char buffer[16];
    EXPECT_EQ(std::string(buffer, files.read(again, buffer, sizeof buffer)), "content");
    EXPECT_TRUE(files.close(again));
}

// Only files on disk open for reading: a folder and a device do not.
TEST(WindowsFileSystem, FoldersAndDevicesDoNotOpenForReading) {
    TempFolder folder;
    std::filesystem::create_directory("sub");
    FileSystem& files = native_file_system();
    EXPECT_EQ(files.open_exclusive("sub", Access::read, Creation::open_existing), FileSystem::invalid_handle);
    EXPECT_EQ(files.open_exclusive("NUL", Access::read, Creation::open_existing), FileSystem::invalid_handle);
}
