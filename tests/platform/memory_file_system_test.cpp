/*
 * Checks MemoryFileSystem, an in-memory file system whose paths resolve against a current folder.
 * The tests cover path resolution with dots and slashes, and exclusive opens that block other
 * opens and removal until closed. Test switches make a close fail or hold a file, and rename and
 * remove refuse what a real system would. Drive-letter paths match names regardless of case, and a
 * wildcard works in the last name only.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/memory_file_system.h"

namespace {

using Access = FileSystem::Access;
using Creation = FileSystem::Creation;

// ".." at the root stays at the root, so "/../../top.txt" still finds top.txt. A path through a
// missing folder fails even when ".." cancels it. A trailing slash works after a folder but not
// after a file, and an empty path finds nothing.
TEST(MemoryFileSystem, PathsFollowTheCurrentFolderDotsAndSlashes) {
    MemoryFileSystem files("/home/user");
    files.add_file("a.txt", "abc").add_file("/top.txt", "t").add_folder("sub");
    struct Case {
        const char* path;
        bool found;
    };
    for (const Case& c : {Case{"a.txt", true}, {"./a.txt", true}, {"/home/user/a.txt", true},
                          {"sub/../a.txt", true}, {"../user/a.txt", true}, {"../../top.txt", true},
                          {"/../../top.txt", true}, {"missing/../a.txt", false}, {"a.txt/", false},
                          {"a.txt/x", false}, {"sub/", true}, {"", false}}) {
        EXPECT_EQ(files.status(c.path).has_value(), c.found) << c.path;
    }
    EXPECT_TRUE(files.same_file("a.txt", "sub/../a.txt"));
    EXPECT_FALSE(files.same_file("a.txt", "top.txt"));
    // The current folder is reported with a trailing slash, though it was given without one.
    EXPECT_EQ(files.current_folder(), "/home/user/");
    // The 7-byte path holds a NUL after "a.txt", so it names no file rather than being cut at the
    // NUL.
    EXPECT_FALSE(files.status(std::string("a.txt\0b", 7)).has_value());
}

TEST(MemoryFileSystem, AnOpenFileIsHeldUntilClosed) {
    MemoryFileSystem files;
    files.add_file("a.txt", "0123456789").add_folder("folder");
    const FileSystem::Handle reader = files.open_exclusive("a.txt", Access::read, Creation::open_existing);
    ASSERT_NE(reader, FileSystem::invalid_handle);
    // While reader holds a.txt, a second open and a remove both fail.
    EXPECT_EQ(files.open_exclusive("a.txt", Access::write, Creation::open_always), FileSystem::invalid_handle);
    EXPECT_FALSE(files.remove("a.txt"));
    char buffer[4];
    EXPECT_EQ(files.read(reader, buffer, 4), 4u);
    EXPECT_EQ(std::string(buffer, 4), "0123");
    EXPECT_EQ(files.position(reader), 4);
    EXPECT_TRUE(files.close(reader));
    // A handle closes once; closing it again fails.
    EXPECT_FALSE(files.close(reader));

    // open_always on an existing file keeps its bytes and writes from the start, so "ab" over
    // "0123456789" gives "ab23456789".
    const FileSystem::Handle writer = files.open_exclusive("a.txt", Access::write, Creation::open_always);
    EXPECT_EQ(files.write(writer, "ab"), 2u);
    EXPECT_TRUE(files.close(writer));
    EXPECT_EQ(files.content("a.txt"), "ab23456789");

    // An open for writing fails on a folder, on a missing file with open_existing, and with
    // create_always inside a missing folder.
    for (auto [path, creation] : {std::pair{"folder", Creation::open_always}, {"missing", Creation::open_existing},
                                  {"nowhere/new", Creation::create_always}}) {
        EXPECT_EQ(files.open_exclusive(path, Access::write, creation), FileSystem::invalid_handle) << path;
    }
    // hold makes the file look taken, so even a read fails until hold(path, false).
    files.hold("a.txt");
    EXPECT_EQ(files.open_exclusive("a.txt", Access::read, Creation::open_existing), FileSystem::invalid_handle);
    files.hold("a.txt", false);
    // create_always on an existing file empties it.
    const FileSystem::Handle emptied = files.open_exclusive("a.txt", Access::write, Creation::create_always);
    EXPECT_TRUE(files.close(emptied));
    EXPECT_EQ(files.content("a.txt"), "");
}

// A close told to fail lets go of the handle and keeps what was written; the switch
// holds for a path before the file exists, and for each open until it is turned off.
TEST(MemoryFileSystem, ACloseCanBeToldToFail) {
    MemoryFileSystem files;
    // The switch is set as "./new.txt" yet acts on "new.txt", so the path is resolved before it is
    // matched. Each create_always empties the file again, so both rounds end with "abc".
    files.add_file("other.txt", "x").fail_close("./new.txt");
    for (int open = 0; open < 2; ++open) {
        const FileSystem::Handle writer = files.open_exclusive("new.txt", Access::write, Creation::create_always);
        EXPECT_EQ(files.write(writer, "abc"), 3u);
        EXPECT_FALSE(files.close(writer));
        EXPECT_EQ(files.open_handles(), 0u);
        EXPECT_EQ(files.content("new.txt"), "abc");
    }
    // The failing close applies only to new.txt; other.txt closes normally.
    const FileSystem::Handle other = files.open_exclusive("other.txt", Access::read, Creation::open_existing);
    EXPECT_TRUE(files.close(other));
    files.fail_close("new.txt", false);
    const FileSystem::Handle reader = files.open_exclusive("new.txt", Access::read, Creation::open_existing);
    EXPECT_TRUE(files.close(reader));
}

TEST(MemoryFileSystem, RenameAndRemoveRefuseWhatTheSystemRefuses) {
    MemoryFileSystem files;
    files.add_file("a", "1").add_file("b", "2").add_file("dir/inner", "3").add_file("locked", "4");
    files.set_read_only("locked");
    // rename refuses an existing target, a missing source and a target in a missing folder.
    EXPECT_FALSE(files.rename("a", "b"));
    EXPECT_FALSE(files.rename("missing", "c"));
    EXPECT_FALSE(files.rename("a", "nowhere/a"));
    // Renaming a folder moves what it holds; the folder "moved" still holds inner, so removing it
    // fails.
    EXPECT_TRUE(files.rename("dir", "moved"));
    EXPECT_EQ(files.content("moved/inner"), "3");
    EXPECT_FALSE(files.exists("dir/inner"));
    EXPECT_FALSE(files.remove("moved"));
    EXPECT_FALSE(files.remove("locked"));
    EXPECT_FALSE(files.remove("missing"));
    EXPECT_TRUE(files.remove("a"));
    EXPECT_FALSE(files.exists("a"));
    // A drive with no slash is read from the current folder, and the attributes come back as file
    // and read-only flags together.
    EXPECT_EQ(files.attributes("C:locked"), FileSystem::file_attribute | FileSystem::read_only_attribute);
}

// find_each yields one entry for each name in the path, or null where a name is not found. Exact
// spelling is looked up first, so "movie.srt" finds movie.srt even though Movie.SRT also matches
// regardless of case.
TEST(MemoryFileSystem, DrivePathsMatchIgnoringCaseExactSpellingFirst) {
    MemoryFileSystem files("/w");
    files.add_file("Movie.SRT", "").add_file("movie.srt", "").add_file("b.srt", "").add_folder("Sub");
    struct Case {
        const char* path;
        const char* found;  // the entry of each name, "|" between them, "-" for none
    };
    // A wildcard matches in the last name only: a folder is looked for as written.
    for (const Case& c : {Case{"C:/w/movie.srt", "w|movie.srt"}, {"C:/w/MOVIE.srt", "w|Movie.SRT"},
                          {"c:\\W\\*.srt", "w|Movie.SRT"}, {"C:/w/b*", "w|b.srt"}, {"C:/w/?.srt", "w|b.srt"},
                          {"C:/w/??.srt", "w|-"}, {"C:sub", "Sub"}, {"D:/w/b.srt", "-|-"}, {"C:/w/", "w"},
                          {"C://w/b.srt", "-|w|b.srt"}, {"C:/?/b.srt", "w|-"}, {"C:/", ""}, {"C:", ""}}) {
        std::string found;
        for (const auto& entry : files.find_each(c.path)) {
            if (!found.empty()) found += "|";
            found += entry ? entry->long_name : "-";
        }
        EXPECT_EQ(found, c.found) << c.path;
    }
    // A folder matches regardless of case, even with a trailing slash; a trailing slash after a
    // file gives no attributes.
    EXPECT_EQ(files.attributes("C:/w/SUB/"), FileSystem::folder_attribute);
    EXPECT_EQ(files.attributes("C:/"), FileSystem::folder_attribute);
    EXPECT_FALSE(files.attributes("C:/w/b.srt/"));
    ASSERT_EQ(files.list_folder("/w").size(), 4u);
    // The list holds all four entries, with the two spellings of movie.srt kept apart.
    EXPECT_EQ(files.list_folder("/w")[0].name, "Movie.SRT");
}

}  // namespace
