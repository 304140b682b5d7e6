// f.chk, f.size, f.load, f.save, f.cpy: existence and size, the size of a file to
// read, whole-file read, whole-file write, copy of a file or of a part of it.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "cmake/lua/filled_string.h"
#include "lib/file/file_functions.h"
#include "lib/file/open_file_handle.h"
#include "lib/glue/script_args.h"

namespace {
// Sizes are 32-bit: a larger file is refused whole rather than read in part.
constexpr int64_t size_limit = INT32_MAX;

// A file opened for reading and its size, told by the open handle; the size is
// nothing when the file was not opened (the path names nothing or a folder, or
// another holds it) or is over the size limit.
struct ReadableFile {
    ReadableFile(FileSystem& files, const std::string& path)
        : file(files, path, FileSystem::Access::read, FileSystem::Creation::open_existing) {
        if (!file.is_open()) return;
        size = files.size(file.handle());
        if (size && *size > size_limit) size.reset();
    }

    OpenFile file;
    std::optional<int64_t> size;
};
}  // namespace

int file_chk(lua_State* state) {
    std::string path(check_text(state, 1));
    auto status = files_of(state).status(path);
    if (!status) {
        lua_pushnil(state);
    } else {
        push_number(state, static_cast<double>(status->size));
    }
    return 1;
}

// The size of the file f.load would read; nil when f.load gives nil.
int file_size(lua_State* state) {
    std::string path(check_text(state, 1));
    ReadableFile source(files_of(state), path);
    if (!source.size) {
        lua_pushnil(state);
    } else {
        push_number(state, static_cast<double>(*source.size));
    }
    return 1;
}

int file_load(lua_State* state) {
    std::string path(check_text(state, 1));
    FileSystem& files = files_of(state);
    ReadableFile source(files, path);
    if (!source.size) {
        lua_pushnil(state);
        return 1;
    }
    // The file's size read straight into the string, in as few reads as the system allows.
    const FileSystem::Handle handle = source.file.handle();
    push_filled_string(state, static_cast<size_t>(*source.size), [&](char* bytes, size_t size) {
        size_t got = 0;
        while (got < size) {
            size_t read = files.read(handle, bytes + got, std::min(size - got, FileSystem::largest_call));
            if (read == 0) break;
            got += read;
        }
        return got;
    });
    return 1;
}

// `data` written as the whole of `path`, made or emptied: the count written (short
// when a write failed); nil when the file cannot be made or opened; nil and 2 when
// closing it fails (what was written stays).
int file_save(lua_State* state) {
    std::string path(check_text(state, 1));
    std::string_view data = check_text(state, 2);
    FileSystem& files = files_of(state);
    OpenFile file(files, path, FileSystem::Access::write, FileSystem::Creation::create_always);
    if (!file.is_open()) {
        lua_pushnil(state);
        return 1;
    }
    std::size_t written = files.write(file.handle(), data);
    // The file was empty when the write began, so the position is the count written.
    int64_t count = files.position(file.handle()).value_or(static_cast<int64_t>(written));
    // Some file systems tell a failed write only when the file is closed.
    if (!file.close()) {
        lua_pushnil(state);
        push_number(state, 2);
        return 2;
    }
    push_number(state, static_cast<double>(count));
    return 1;
}

// Bytes of `from` copied into `to`: from byte `start` (0, the first, unless given),
// `count` of them (all that follow unless given), fewer where `from` ends first. With
// mode 1 they are added to the end of `to` (made when missing); otherwise `to` is made
// or emptied. The count copied; else nil and which argument failed, 1 when `from`
// cannot be read (as f.load could not), 2 when `to` cannot be made or was not written
// whole, its close failing included (what was written stays).
int file_cpy(lua_State* state) {
    std::string from(check_text(state, 1));
    std::string to(check_text(state, 2));
    // Each optional argument also left out by nil.
    const int64_t start = lua_isnoneornil(state, 3) ? 0 : check_count(state, 3);
    const int64_t count = lua_isnoneornil(state, 4) ? INT64_MAX : check_count(state, 4);
    luaL_argcheck(state, start >= 0, 3, "negative start");
    luaL_argcheck(state, count >= 0, 4, "negative count");
    const bool appending = !lua_isnoneornil(state, 5) && check_whole(state, 5) == 1;
    FileSystem& files = files_of(state);
    auto failed = [state](int argument) {
        lua_pushnil(state);
        push_number(state, argument);
        return 2;
    };
    ReadableFile source(files, from);
    if (!source.size) return failed(1);
    const int64_t first = std::min(start, *source.size);
    const int64_t wanted = std::min(count, *source.size - first);
    if (first > 0 && !files.seek(source.file.handle(), first)) return failed(1);
    OpenFile target(files, to, FileSystem::Access::write,
                    appending ? FileSystem::Creation::open_always : FileSystem::Creation::create_always);
    if (!target.is_open()) return failed(2);
    if (appending) {
        auto end = files.size(target.handle());
        if (!end || (*end > 0 && !files.seek(target.handle(), *end))) return failed(2);
    }
    const int64_t copied = files.copy(source.file.handle(), target.handle(), wanted);
    if (copied != wanted || !target.close()) return failed(2);
    push_number(state, static_cast<double>(copied));
    return 1;
}
