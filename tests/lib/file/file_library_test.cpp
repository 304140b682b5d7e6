#include <gtest/gtest.h>

#include <sys/stat.h>
#ifndef _WIN32
#include <fcntl.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/memory_file_system.h"
#include "tests/support/temp_folder.h"
#include "tests/support/script_harness.h"

namespace {

// Snippets over an in-memory console and file system.
class InMemory {
public:
    MemoryFileSystem files;
    MemoryConsole console;
    Snippets snippets{console, files};
};

TEST(FileSave, BadArgumentsRaiseAndLeaveTheFileAlone) {
    InMemory memory;
    memory.files.add_file("keep.txt", "original");
    for (const char* source : {"f.save('keep.txt')", "f.save('keep.txt', nil)", "f.save('keep.txt', {})",
                               "f.save({}, 'x')", "f.save()"}) {
        EXPECT_FALSE(memory.snippets.run(source).ok) << source;
        EXPECT_EQ(memory.files.content("keep.txt"), "original") << source;
    }
    EXPECT_EQ(memory.files.open_handles(), 0u);
}

// A file whose close fails was not written: nil and 2, what was written staying for
// the caller to remove. A source whose close fails was still read whole.
TEST(FileWrite, ACloseThatFailsIsAFailedWrite) {
    struct Case {
        const char* source;
        const char* failing;
        const char* want;
        std::optional<std::string> out;
    };
    const Case cases[] = {
        {"return f.save('out.txt', 'data')", "out.txt", "nil, 2", "data"},
        {"return f.save('out.txt', '')", "out.txt", "nil, 2", ""},
        {"return f.save('out.txt', 'data')", "in.sub", "4", "data"},
        {"return f.cpy('in.sub', 'out.txt')", "out.txt", "nil, 2", "sub data"},
        {"return f.cpy('in.sub', 'out.txt')", "in.sub", "8", "sub data"},
        {"return f.load('in.sub')", "in.sub", "sub data", std::nullopt},
    };
    for (const Case& c : cases) {
        InMemory memory;
        memory.files.add_file("in.sub", "sub data").fail_close(c.failing);
        EXPECT_EQ(memory.snippets.eval(c.source), c.want) << c.source << " " << c.failing;
        EXPECT_EQ(memory.files.content("out.txt"), c.out) << c.source << " " << c.failing;
        EXPECT_EQ(memory.files.content("in.sub"), "sub data") << c.source << " " << c.failing;
        EXPECT_EQ(memory.files.open_handles(), 0u) << c.source << " " << c.failing;
    }
}

TEST(FileArguments, WrongOrMissingArgumentsRaise) {
    InMemory memory;
    memory.files.add_file("keep.txt", "original");
    for (const char* source : {"return f.chk()", "return f.chk(nil)", "return f.chk({})", "return f.load()",
                               "return f.load(true)", "return f.pne(nil, 'C:/')", "return f.pne('t', 'C:/')",
                               "return f.pne({})", "return f.pne({}, 'C:/', nil)", "return f.pne({}, 'C:/', 'x')",
                               "return f.ren('keep.txt')", "return f.del()", "return f.del('keep.txt', 'x')",
                               "return f.del('keep.txt', {})", "return f.size()",
                               "return f.cpy('keep.txt', 'x', -1)", "return f.cpy('keep.txt', 'x', 0, -1)",
                               "return f.cpy('keep.txt', 'x', 'a')", "return f.cpy('keep.txt', 'x', 0, 1, {})"}) {
        EXPECT_FALSE(memory.snippets.run(source).ok) << source;
    }
    EXPECT_EQ(memory.files.content("keep.txt"), "original");
    EXPECT_FALSE(memory.files.exists("x"));
    EXPECT_EQ(memory.snippets.eval("return f.pne({}, 'C:/'), f.pne({}, 'C:/', '1')"), "2, 16");
}

TEST(FileArguments, PathWithAZeroByteNamesNothing) {
    InMemory memory;
    memory.files.add_file("a", "content");
    EXPECT_EQ(memory.snippets.eval("return f.chk('a\\0b'), f.load('a\\0b'), f.save('a\\0b', 'x'), f.del('a\\0b'), "
                   "f.ren('a\\0b', 'c')"),
              "nil, nil, nil, nil, nil");
    EXPECT_EQ(memory.files.content("a"), "content");
    EXPECT_FALSE(memory.files.exists("c"));
}

// Two folders with one inode number on two file systems: the roots of the system's
// own file systems (/proc, /sys, /dev/pts, ...) mostly share one.
std::optional<std::pair<std::string, std::string>> one_inode_on_two_file_systems() {
    std::vector<std::pair<std::string, struct stat>> seen;
    for (const char* path : {"/proc", "/sys", "/dev", "/dev/pts", "/dev/shm", "/sys/fs/cgroup", "/run"}) {
        struct stat info {};
        if (stat(path, &info) != 0) continue;
        for (const auto& [other, other_info] : seen) {
            if (other_info.st_ino == info.st_ino && other_info.st_dev != info.st_dev) {
                return std::make_pair(other, std::string(path));
            }
        }
        seen.emplace_back(path, info);
    }
    return std::nullopt;
}

TEST(FileSame, OneFileByAnyNameTwoFilesNever) {
#ifdef _WIN32
    GTEST_SKIP() << "hard and symbolic links of a Linux file system";
#endif
    TempFolder folder;
    TempFolder::write("a.txt", "same");
    TempFolder::write("b.txt", "same");
    std::filesystem::create_directory("sub");
    std::filesystem::create_hard_link("a.txt", "hard.txt");
    std::filesystem::create_symlink("a.txt", "soft.txt");
    for (const char* call : {"f.same('a.txt', 'a.txt')", "f.same('a.txt', './sub/../a.txt')",
                             "f.same('hard.txt', 'a.txt')", "f.same('a.txt', 'soft.txt')", "f.same('sub', 'sub/')"}) {
        EXPECT_EQ(eval(std::string("return ") + call), "1") << call;
    }
    for (const char* call : {"f.same('a.txt', 'b.txt')", "f.same('a.txt', 'missing.txt')",
                             "f.same('missing.txt', 'missing.txt')", "f.same('a.txt', 'sub')",
                             "f.same('a.txt', 'a.txt\\0')"}) {
        EXPECT_EQ(eval(std::string("return ") + call), "nil") << call;
    }
    EXPECT_FALSE(run_snippet("return f.same('a.txt')").ok);

    // One inode number on two file systems: two files.
    auto pair = one_inode_on_two_file_systems();
    ASSERT_TRUE(pair) << "no two file systems here share an inode number";
    EXPECT_EQ(eval("return f.same('" + pair->first + "', '" + pair->second + "')"), "nil")
        << pair->first << " " << pair->second;
}

#ifndef _WIN32
// The replacing rename on disk: a link at either name is moved or replaced itself,
// its target left alone; folders and files held by another are refused. (Links and
// flock locks are the Linux layer's; windows_file_system_test tests the Windows one.)
TEST(FileRename, ReplacingMovesAndReplacesLinksNotTheirTargets) {
    TempFolder folder;
    TempFolder::write("target.txt", "target");
    TempFolder::write("new.txt", "new");
    std::filesystem::create_directory("sub");
    std::filesystem::create_symlink("target.txt", "link.txt");
    std::filesystem::create_symlink("sub", "folder_link");
    std::filesystem::create_symlink("missing.txt", "dangling.txt");
    EXPECT_EQ(eval("return f.ren('new.txt', 'link.txt', 1)"), "1");
    EXPECT_FALSE(std::filesystem::is_symlink("link.txt"));
    EXPECT_EQ(TempFolder::read("link.txt"), "new");
    EXPECT_EQ(TempFolder::read("target.txt"), "target");
    EXPECT_EQ(eval("return f.ren('link.txt', 'folder_link', 1)"), "1");
    EXPECT_TRUE(std::filesystem::is_directory("sub"));
    EXPECT_EQ(eval("return f.ren('dangling.txt', 'moved.txt', 1)"), "1");
    EXPECT_TRUE(std::filesystem::is_symlink("moved.txt"));
    EXPECT_EQ(eval("return f.ren('folder_link', 'sub', 1), f.ren('sub', 'other', 1)"), "nil, nil");
    EXPECT_EQ(TempFolder::read("folder_link"), "new");
}

TEST(FileRename, ReplacingRefusesAFileHeldByAnother) {
    TempFolder folder;
    TempFolder::write("held.txt", "held");
    TempFolder::write("new.txt", "new");
    int held = ::open("held.txt", O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
    EXPECT_EQ(eval("return f.ren('new.txt', 'held.txt', 1), f.ren('held.txt', 'other.txt', 1)"), "nil, nil");
    ::close(held);
    EXPECT_EQ(TempFolder::read("held.txt"), "held");
    EXPECT_EQ(eval("return f.ren('new.txt', 'held.txt', 1)"), "1");
    EXPECT_EQ(TempFolder::read("held.txt"), "new");
}
#endif

// A copy on disk, of more than one piece, over a longer file; on Linux a device the
// kernel cannot copy to is written through a buffer, and a full one is told.
TEST(FileCopy, CopiesOnDiskAndTellsAWriteThatFails) {
    TempFolder folder;
    std::string bytes;
    for (int i = 0; bytes.size() < (std::size_t{3} << 20); ++i) bytes += std::to_string(i) + '\0';
    TempFolder::write("in.sub", bytes);
    TempFolder::write("out.sub", bytes + "longer");
    EXPECT_EQ(eval("return f.cpy('in.sub', 'out.sub')"), std::to_string(bytes.size()));
    EXPECT_EQ(TempFolder::read("out.sub"), bytes);
#ifndef _WIN32
    EXPECT_EQ(eval("return f.cpy('in.sub', '/dev/null')"), std::to_string(bytes.size()));
    EXPECT_EQ(eval("return f.cpy('in.sub', '/dev/null', 5, 10, 1)"), "10");
    EXPECT_EQ(eval("return f.cpy('in.sub', '/dev/full')"), "nil, 2");
    EXPECT_EQ(eval("return f.cpy('in.sub', '/dev/full', 5, nil, 1)"), "nil, 2");
#endif
    EXPECT_FALSE(run_snippet("return f.cpy('in.sub')").ok);
}

#ifdef __linux__
// copy_file_range(2) as some file systems answer it, while short_copies is set: the
// first call copies a little, every later one nothing, answering 0 before the end.
// The test program's own definition stands in for the C library's.
bool short_copies = false;
int copy_range_calls = 0;
}  // namespace

extern "C" ssize_t copy_file_range(int from, off64_t* from_at, int to, off64_t* to_at, size_t count,
                                   unsigned int flags) {
    ++copy_range_calls;
    if (short_copies) {
        if (copy_range_calls > 1) return 0;
        count = std::min<size_t>(count, 1000);
    }
    return ::syscall(SYS_copy_file_range, from, from_at, to, to_at, count, flags);
}

namespace {

TEST(FileCopy, AKernelCopyThatStopsShortGoesOnThroughABuffer) {
    TempFolder folder;
    std::string bytes;
    for (int i = 0; bytes.size() < 10000; ++i) bytes += std::to_string(i) + '\n';
    TempFolder::write("in.sub", bytes);
    short_copies = true;
    copy_range_calls = 0;
    const std::string copied = eval("return f.cpy('in.sub', 'out.sub')");
    short_copies = false;
    if (copy_range_calls < 2) GTEST_SKIP() << "the kernel cannot copy between these files here";
    EXPECT_EQ(copied, std::to_string(bytes.size()));
    EXPECT_TRUE(TempFolder::read("out.sub") == bytes) << "the copy differs from its source";
}
#endif

// An in-memory file system whose reads give at most `piece` bytes a call, and nothing
// once `limit` bytes have been read, as from a file cut short after its size was read.
class ShortReads final : public MemoryFileSystem {
public:
    std::size_t piece = SIZE_MAX;
    std::size_t limit = SIZE_MAX;

    std::size_t read(Handle handle, char* buffer, std::size_t count) override {
        std::size_t got = MemoryFileSystem::read(handle, buffer, std::min({count, piece, limit - given_}));
        given_ += got;
        return got;
    }

private:
    std::size_t given_ = 0;
};

// f.load reads until the file's size or a read that gives nothing, and the text holds
// the bytes read: small and mapped sizes, whole and cut short.
TEST(FileLoad, HoldsTheBytesItsReadsGave) {
    std::string bytes;
    for (int i = 0; bytes.size() < (std::size_t{3} << 20); ++i) bytes += std::to_string(i) + '\0';
    struct Case {
        std::size_t size, piece, limit;
    };
    for (Case c : {Case{0, 3, SIZE_MAX}, Case{10, 3, SIZE_MAX}, Case{10, 3, 4}, Case{5000, 7, 1234},
                   Case{5000, 7, 0}, Case{bytes.size(), 1 << 16, SIZE_MAX}, Case{bytes.size(), 1 << 16, 5 << 16}}) {
        SCOPED_TRACE("size " + std::to_string(c.size) + ", limit " + std::to_string(c.limit));
        ShortReads files;
        files.piece = c.piece;
        files.limit = c.limit;
        files.add_file("f.bin", std::string_view(bytes).substr(0, c.size));
        MemoryConsole console;
        SnippetResult result = Snippets(console, files).run("return f.load('f.bin')");
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.values, std::vector<std::string>{bytes.substr(0, std::min(c.size, c.limit))});
        EXPECT_EQ(files.open_handles(), 0u);
    }
}

TEST(FileReserved, GiveTheLastArgumentOrNothing) {
    for (const char* name : {"acc", "pos", "get", "set"}) {
        std::string call = std::string("return f.") + name;
        EXPECT_EQ(eval(call + "(1, 2, 3)"), "3") << name;
        EXPECT_EQ(run_snippet(call + "()").values.size(), 0u) << name;
    }
}

// An in-memory file system that notes the writes, and what a file held when it was
// removed. Writes after `failing_write` fail.
class WatchingFileSystem final : public MemoryFileSystem {
public:
    std::vector<std::string> writes;
    std::map<std::string, std::string> content_at_removal;
    int flushes = 0;
    std::size_t failing_write = SIZE_MAX;
    bool flush_fails = false;

    std::size_t write(Handle handle, std::string_view bytes) override {
        writes.emplace_back(bytes);
        if (writes.size() >= failing_write) return 0;
        return MemoryFileSystem::write(handle, bytes);
    }
    bool flush(Handle handle) override {
        ++flushes;
        return MemoryFileSystem::flush(handle) && !flush_fails;
    }
    bool remove(const std::string& path) override {
        content_at_removal[path] = content(path).value_or("");
        return MemoryFileSystem::remove(path);
    }
};

// The words the overwrite pass writes next, from a copy of the snippets' generator.
std::string expected_words(RuntimeRandom random, int count) {
    uint32_t x = static_cast<uint32_t>(random.next()) * 65536u;
    x += static_cast<uint32_t>(random.next());
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        for (int shift = 0; shift < 32; shift += 8) bytes += static_cast<char>(x >> shift);
    }
    return bytes;
}

TEST(FileDelete, OverwritesWholeWordsThenRemoves) {
    for (auto [size, words] : {std::pair{5, 2}, {4, 1}, {8, 2}, {9, 3}, {1, 1}}) {
        WatchingFileSystem watch;
        MemoryConsole console;
        Snippets snippets(console, watch);
        watch.add_file("f.txt", std::string(size, 'x'));
        std::string expected = expected_words(snippets.context().random, words);
        EXPECT_EQ(snippets.eval("return f.del('f.txt', 1)"), "1") << size;
        EXPECT_EQ(watch.writes.size(), static_cast<std::size_t>(words)) << size;
        for (const std::string& write : watch.writes) EXPECT_EQ(write.size(), 4u);
        EXPECT_EQ(watch.flushes, 1);
        EXPECT_EQ(watch.content_at_removal["f.txt"], expected) << size;
        EXPECT_FALSE(watch.exists("f.txt"));
    }
}

TEST(FileDelete, RemovesAtOnceWithoutOverwriting) {
    WatchingFileSystem watch;
    MemoryConsole console;
    Snippets snippets(console, watch);
    for (const char* source : {"return f.del('f.txt')", "return f.del('f.txt', nil)", "return f.del('f.txt', 2)",
                               "return f.del('f.txt', 0.9)", "return f.del('empty.txt', 1)"}) {
        watch.add_file("f.txt", "12345").add_file("empty.txt", "");
        EXPECT_EQ(snippets.eval(source), "1") << source;
    }
    EXPECT_TRUE(watch.writes.empty());
    EXPECT_EQ(watch.content_at_removal["f.txt"], "12345");
}

TEST(FileDelete, AnIncompletePassLeavesTheFile) {
    {
        WatchingFileSystem watch;
        MemoryConsole console;
        watch.failing_write = 2;
        watch.add_file("f.txt", "123456789");
        EXPECT_EQ(Snippets(console, watch).eval("return f.del('f.txt', 1)"), "nil");
        EXPECT_EQ(watch.writes.size(), 3u);  // the pass goes on after a failed write
        EXPECT_TRUE(watch.content_at_removal.empty());
        EXPECT_EQ(watch.content("f.txt")->size(), 9u);
    }
    {
        WatchingFileSystem watch;
        MemoryConsole console;
        watch.flush_fails = true;
        watch.add_file("g.txt", "12345");
        EXPECT_EQ(Snippets(console, watch).eval("return f.del('g.txt', 1)"), "nil");
        EXPECT_TRUE(watch.content_at_removal.empty());
        EXPECT_EQ(watch.content("g.txt")->size(), 8u);
    }
}

// A write that fails in the middle of a copy, of a whole file or appended: what was
// written stays, and the target is named as what failed.
TEST(FileCopy, AWriteThatFailsMidwayIsTold) {
    const std::size_t piece = FileSystem::copy_piece;
    struct Case {
        const char* source;
        std::size_t failing_write;
        std::string out_before;
        std::string out_after;
    };
    const Case cases[] = {
        {"return f.cpy('in.sub', 'out.sub')", 2, "old", std::string(piece, 'x')},
        {"return f.cpy('in.sub', 'out.sub', 0, nil, 1)", 2, "old", "old" + std::string(piece, 'x')},
        {"return f.cpy('in.sub', 'out.sub', 2, nil, 1)", 1, "old", "old"},
    };
    for (const Case& c : cases) {
        WatchingFileSystem watch;
        MemoryConsole console;
        watch.failing_write = c.failing_write;
        watch.add_file("in.sub", std::string(piece + 5, 'x')).add_file("out.sub", c.out_before);
        EXPECT_EQ(Snippets(console, watch).eval(c.source), "nil, 2") << c.source;
        EXPECT_EQ(watch.content("out.sub"), c.out_after) << c.source;
        EXPECT_EQ(watch.open_handles(), 0u) << c.source;
    }
}

}  // namespace
