// The file library's Lua tests, run in process over an in-memory copy of their
// fixtures; held.txt is held as another process would hold it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "platform/memory_file_system.h"
#include "tests/support/script_harness.h"

namespace {

constexpr const char* fixture_folder = "/home/user/fixtures";

// The fixture files and folders the Lua tests expect.
void add_fixtures(MemoryFileSystem& files) {
    files.add_file("empty.txt", "")
        .add_file("binary.bin", std::string("a\0b\r\n\200\377\r", 8))
        .add_file("long.txt", "0123456789")
        .add_file("keep.txt", "keep")
        .add_file("held.txt", "held")
        .hold("held.txt")
        .add_folder("folder")
        .add_folder("My.Dir")
        .add_file("Program Files/Sub Title.srt", "one")
        .add_file("Program Files/Other.srt", "two")
        .add_file("Program Files/readme", "note")
        .add_file(".hidden", "dot")
        .add_file("My.Dir/Inner.Name.txt", "x")
        .add_file("Case.txt", "a")
        .add_file("case.txt", "b")
        .add_file("CASE.txt", "c");
}

// A file of the source tree; one that cannot be read fails the test.
std::string source_file(const std::string& path) {
    std::ifstream file(std::string(CADRELLE_SOURCE_DIR) + "/" + path, std::ios::binary);
    EXPECT_TRUE(file.is_open()) << path << " cannot be read";
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Runs tests/lib/file/NAME.lua after the check helpers, with arg[1] the fixture
// folder; passes when it ends normally, and shows the failed checks otherwise.
void run_lua_test(const char* name, MemoryFileSystem& files) {
    MemoryConsole console(MemoryConsole::Options{.redirected = true});
    const std::string source = source_file("tests/support/check.lua") + "\narg[1] = '" + fixture_folder +
                               "'\n" + source_file(std::string("tests/lib/file/") + name + ".lua");
    const SnippetResult result = Snippets(console, files).run(source);
    EXPECT_TRUE(result.ok) << result.error << "\n" << console.output();
    EXPECT_EQ(files.open_handles(), 0u);
    EXPECT_EQ(files.content("held.txt"), "held");
}

TEST(FileLibraryInMemory, WholeFile) {
    MemoryFileSystem files(fixture_folder);
    add_fixtures(files);
    run_lua_test("whole_file", files);
    EXPECT_EQ(files.content("copy.bin"), files.content("binary.bin"));
}

TEST(FileLibraryInMemory, CopyRanges) {
    MemoryFileSystem files(fixture_folder);
    add_fixtures(files);
    run_lua_test("copy_ranges", files);
}

TEST(FileLibraryInMemory, PathSearch) {
#ifdef _WIN32
    GTEST_SKIP() << "the Linux forms of f.pne's fields (windows_path_forms checks the Windows forms)";
#endif
    MemoryFileSystem files(fixture_folder);
    add_fixtures(files);
    run_lua_test("path_search", files);
}

TEST(FileLibraryInMemory, RenameDelete) {
    MemoryFileSystem files(fixture_folder);
    add_fixtures(files);
    run_lua_test("rename_delete", files);
}

}  // namespace
