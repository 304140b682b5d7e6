// f.chk, f.load, f.save, f.cpy: existence and size, whole-file read, whole-file
// write, whole-file copy.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "cmake/lua/filled_string.h"
#include "lib/file/file_functions.h"
#include "lib/file/open_file_handle.h"
#include "lib/glue/script_args.h"

namespace {
// The most one read asks for (Linux moves at most about 2 GiB a call).
constexpr size_t piece_limit = size_t{1} << 30;
// Sizes are 32-bit: a larger file is refused whole rather than read in part.
constexpr int64_t size_limit = INT32_MAX;

// The size of a file to read whole; nothing when the path names nothing or a file
// over the size limit (a folder fails when it is opened).
std::optional<int64_t> whole_file_size(FileSystem& files, const std::string& path) {
    auto status = files.status(path);
    if (!status || status->size > size_limit) return std::nullopt;
    return status->size;
}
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

int file_load(lua_State* state) {
    std::string path(check_text(state, 1));
    FileSystem& files = files_of(state);
    auto size = whole_file_size(files, path);
    if (!size) {
        lua_pushnil(state);
        return 1;
    }
    OpenFile file(files, path, FileSystem::Access::read, FileSystem::Creation::open_existing);
    if (!file.is_open()) {
        lua_pushnil(state);
        return 1;
    }
    // The file's size read straight into the string, in as few reads as the system allows.
    push_filled_string(state, static_cast<size_t>(*size), [&](char* bytes, size_t size) {
        size_t got = 0;
        while (got < size) {
            size_t read = files.read(file.handle(), bytes + got, std::min(size - got, piece_limit));
            if (read == 0) break;
            got += read;
        }
        return got;
    });
    return 1;
}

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
    push_number(state, static_cast<double>(count));
    return 1;
}

// The whole of `from` (its size when opened) copied into `to`, made or emptied: the
// count copied; else nil and which argument failed, 1 when `from` cannot be read (as
// f.load could not), 2 when `to` cannot be made or was not written whole (what was
// written stays).
int file_cpy(lua_State* state) {
    std::string from(check_text(state, 1));
    std::string to(check_text(state, 2));
    FileSystem& files = files_of(state);
    auto failed = [state](int argument) {
        lua_pushnil(state);
        push_number(state, argument);
        return 2;
    };
    auto size = whole_file_size(files, from);
    if (!size) return failed(1);
    OpenFile source(files, from, FileSystem::Access::read, FileSystem::Creation::open_existing);
    if (!source.is_open()) return failed(1);
    OpenFile target(files, to, FileSystem::Access::write, FileSystem::Creation::create_always);
    if (!target.is_open()) return failed(2);
    int64_t copied = files.copy(source.handle(), target.handle(), *size);
    if (copied != *size) return failed(2);
    push_number(state, static_cast<double>(copied));
    return 1;
}
