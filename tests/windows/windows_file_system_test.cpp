/*
 * Exercises the native Windows FileSystem returned by native_file_system() against real files.
 * Each test creates a TempFolder and then works with relative names, checking results through the
 * same interface, std::filesystem or TempFolder reads. The tests cover holds taken by
 * open_exclusive, rename against replace, refusals for folders and devices, and names passed as
 * UTF-8 bytes. The last test changes the working folder and sets it back to folder.path() before
 * returning.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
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
    // other.txt exists so that rename and replace have a real second file to act on in both
    // directions.
    TempFolder::write("other.txt", "other");
    // Each access mode is held in turn, so a read hold and a write hold must both block every
    // later operation.
    for (Access held_for : {Access::read, Access::write}) {
        const FileSystem::Handle held = files.open_exclusive("held.txt", held_for, Creation::open_existing);
        ASSERT_NE(held, FileSystem::invalid_handle);
        EXPECT_EQ(files.open_exclusive("held.txt", Access::read, Creation::open_existing), FileSystem::invalid_handle);
        // open_always would create a missing file, but held.txt exists, so this failure comes from
        // the hold alone.
        EXPECT_EQ(files.open_exclusive("held.txt", Access::write, Creation::open_always), FileSystem::invalid_handle);
        EXPECT_FALSE(files.remove("held.txt"));
        EXPECT_FALSE(files.rename("held.txt", "other.txt"));
        EXPECT_FALSE(files.replace("held.txt", "other.txt"));
        EXPECT_FALSE(files.replace("other.txt", "held.txt"));
        // Closing inside the loop frees the file so the next round's hold can be taken.
        EXPECT_TRUE(files.close(held));
    }
    const FileSystem::Handle again = files.open_exclusive("held.txt", Access::read, Creation::open_existing);
    ASSERT_NE(again, FileSystem::invalid_handle);
    char buffer[16];
    // The 16-byte buffer holds all 7 bytes of "content", so one read returns them and the string
    // is built from the returned count.
    EXPECT_EQ(std::string(buffer, files.read(again, buffer, sizeof buffer)), "content");
    EXPECT_TRUE(files.close(again));
}

// The replacing rename replaces a file, in one move; a read-only file and a folder
// are neither moved nor replaced.
TEST(WindowsFileSystem, ReplacingRenameTakesFilesOnly) {
    TempFolder folder;
    TempFolder::write("new.txt", "new");
    TempFolder::write("old.txt", "old");
    TempFolder::write("locked.txt", "locked");
    std::filesystem::create_directory("sub");
    SetFileAttributesA("locked.txt", FILE_ATTRIBUTE_READONLY);
    FileSystem& files = native_file_system();
    // Plain rename refuses an existing destination, while replace overwrites it.
    EXPECT_FALSE(files.rename("new.txt", "old.txt"));
    EXPECT_TRUE(files.replace("new.txt", "old.txt"));
    EXPECT_FALSE(std::filesystem::exists("new.txt"));
    EXPECT_EQ(TempFolder::read("old.txt"), "new");
    // A read-only file is refused both as the destination here and as the source on the next line.
    EXPECT_FALSE(files.replace("old.txt", "locked.txt"));
    EXPECT_FALSE(files.replace("locked.txt", "moved.txt"));
    EXPECT_FALSE(files.replace("old.txt", "sub"));
    // A folder is refused as the source as well as the destination.
    EXPECT_FALSE(files.replace("sub", "moved"));
    EXPECT_FALSE(files.replace("missing.txt", "moved.txt"));
    EXPECT_TRUE(files.replace("old.txt", "moved.txt"));
    EXPECT_EQ(TempFolder::read("moved.txt"), "new");
    EXPECT_EQ(TempFolder::read("locked.txt"), "locked");
    SetFileAttributesA("locked.txt", FILE_ATTRIBUTE_NORMAL);
}

// Only files on disk open for reading: a folder and a device do not.
TEST(WindowsFileSystem, FoldersAndDevicesDoNotOpenForReading) {
    TempFolder folder;
    std::filesystem::create_directory("sub");
    FileSystem& files = native_file_system();
    EXPECT_EQ(files.open_exclusive("sub", Access::read, Creation::open_existing), FileSystem::invalid_handle);
    EXPECT_EQ(files.open_exclusive("NUL", Access::read, Creation::open_existing), FileSystem::invalid_handle);
}

// Names in any script: with UTF-8 as the process's code page (the programs' manifest,
// linked into this test too), every operation takes and gives a name's UTF-8 bytes.
TEST(WindowsFileSystem, NamesInAnyScript) {
    // Stops the test at once if the code page is not UTF-8, because the narrow names below would
    // then be read wrongly.
    ASSERT_EQ(GetACP(), static_cast<UINT>(CP_UTF8));
    TempFolder folder;
    FileSystem& files = native_file_system();
    std::filesystem::create_directory(std::filesystem::path(u8"Dossier été"));
    const std::string name = "Dossier été\\日本語 é.srt";

    const FileSystem::Handle file = files.open_exclusive(name, Access::write, Creation::create_always);
    ASSERT_NE(file, FileSystem::invalid_handle);
    // "any script" is 10 bytes, which the size checks below expect.
    EXPECT_EQ(files.write(file, "any script"), 10u);
    EXPECT_TRUE(files.close(file));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(u8"Dossier été/日本語 é.srt")));

    ASSERT_TRUE(files.status(name));
    EXPECT_EQ(files.status(name)->size, 10);
    const auto items = files.list_folder("Dossier été");
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].name, "日本語 é.srt");
    // The upper-case folder name must still match, and the name is appended directly, so
    // current_folder() ends with a backslash.
    const std::string drive_path = files.current_folder() + "DOSSIER ÉTÉ\\*.srt";
    const auto found = files.find_each(drive_path);
    ASSERT_FALSE(found.empty());
    const auto& entry = found.back();  // the entry of the path's last name
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->long_name, "日本語 é.srt");
    // The short name from the search must point to the same file as its long UTF-8 name.
    EXPECT_TRUE(files.same_file("Dossier été\\" + entry->short_name, name));
    // The lower-case spelling of the folder must also resolve.
    EXPECT_TRUE(files.attributes(files.current_folder() + "dossier été"));

    EXPECT_TRUE(files.rename(name, "café é.srt"));
    EXPECT_FALSE(files.status(name));
    EXPECT_EQ(files.status("café é.srt")->size, 10);
    EXPECT_TRUE(files.remove("café é.srt"));
    EXPECT_FALSE(files.status("café é.srt"));

    std::filesystem::current_path(std::filesystem::path(u8"Dossier été"));
    // The current folder must come back as UTF-8 with a trailing backslash.
    EXPECT_TRUE(files.current_folder().ends_with("\\Dossier été\\")) << files.current_folder();
    std::filesystem::current_path(folder.path());
}
