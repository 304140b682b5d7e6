// f.chk, f.load, f.save: existence and size, whole-file read, whole-file write.
#include <algorithm>
#include <string>

#include "lib/file/file_functions.h"
#include "lib/file/open_file_handle.h"
#include "lib/util/script_args.h"

namespace {
constexpr int64_t piece_limit = 512;
}  // namespace

int file_chk(lua_State* state) {
    std::string path(check_text(state, 1));
    auto status = file_system().status(path);
    if (!status) {
        lua_pushnil(state);
    } else {
        push_number(state, static_cast<double>(status->size));
    }
    return 1;
}

int file_load(lua_State* state) {
    std::string path(check_text(state, 1));
    auto status = file_system().status(path);
    if (!status) {
        lua_pushnil(state);
        return 1;
    }
    OpenFile file(path, FileSystem::Access::read, FileSystem::Creation::open_existing);
    if (!file.is_open()) {
        lua_pushnil(state);
        return 1;
    }
    int64_t remaining = status->size;
    int64_t piece = piece_limit;
    luaL_Buffer buffer;
    luaL_buffinit(state, &buffer);
    int64_t got = 0;
    do {
        piece = std::min(piece, remaining);
        char* block = luaL_prepbuffsize(&buffer, static_cast<size_t>(piece));
        got = static_cast<int64_t>(file_system().read(file.handle(), block, static_cast<size_t>(piece)));
        luaL_addsize(&buffer, static_cast<size_t>(got));
        remaining -= got;
    } while (remaining > 0 && got == piece);
    luaL_pushresult(&buffer);
    return 1;
}

int file_save(lua_State* state) {
    std::string path(check_text(state, 1));
    std::string_view data = check_text(state, 2);
    OpenFile file(path, FileSystem::Access::write, FileSystem::Creation::create_always);
    if (!file.is_open()) {
        lua_pushnil(state);
        return 1;
    }
    std::size_t written = file_system().write(file.handle(), data);
    // The file was empty when the write began, so the position is the count written.
    int64_t count = file_system().position(file.handle()).value_or(static_cast<int64_t>(written));
    push_number(state, static_cast<double>(count));
    return 1;
}
