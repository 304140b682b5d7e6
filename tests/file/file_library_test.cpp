/*
 * Script file functions run through the snippet harness: f.save given a missing, nil or table
 * argument raises an error and leaves an existing file as it was, f.chk and f.load raise without a
 * path, and a path holding a zero byte gives nil from all three.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/file/temp_folder.h"
#include "tests/support/script_harness.h"

namespace {

TEST(FileSave, BadArgumentsRaiseAndLeaveTheFileAlone) {
    TempFolder folder;
    for (const char* source : {"f.save('keep.txt')", "f.save('keep.txt', nil)", "f.save('keep.txt', {})",
                               "f.save({}, 'x')", "f.save()"}) {
        // Written again before each snippet, so every case starts from the same content.
        TempFolder::write("keep.txt", "original");
        EXPECT_FALSE(run_snippet(source).ok) << source;
        EXPECT_EQ(TempFolder::read("keep.txt"), "original") << source;
    }
}

TEST(FileChkLoad, RequireAPath) {
    for (const char* source : {"return f.chk()", "return f.chk(nil)", "return f.chk({})", "return f.load()",
                               "return f.load(true)"}) {
        EXPECT_FALSE(run_snippet(source).ok) << source;
    }
}

TEST(FileLoad, PathWithAZeroByteNamesNothing) {
    TempFolder folder;
    TempFolder::write("a", "content");
    EXPECT_EQ(eval("return f.chk('a\\0b'), f.load('a\\0b'), f.save('a\\0b', 'x')"), "nil, nil, nil");
    // The file named by the bytes before the zero stays unwritten.
    EXPECT_EQ(TempFolder::read("a"), "content");
}

}  // namespace
