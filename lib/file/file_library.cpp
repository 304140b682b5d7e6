/*
 * Builds the file library table. Each entry is registered with the console, file system and random
 * source as its first three upvalues. files_of and random_of read those upvalues back by position.
 * Four names (acc, pos, get and set) share file_reserved.
 */
#include "lib/file/file_library.h"

#include "lib/file/file_functions.h"
#include "lib/glue/library_upvalues.h"

namespace {
const luaL_Reg entries[] = {
    {"chk", file_chk},
    {"pne", file_pne},
    {"cwd", file_cwd},
    {"ren", file_ren},
    {"del", file_del},
    {"size", file_size},
    {"load", file_load},
    {"save", file_save},
    {"same", file_same},
    {"cpy", file_cpy},
    {"acc", file_reserved},
    {"pos", file_reserved},
    {"get", file_reserved},
    {"set", file_reserved},
    {"dlg", file_dlg},
    {nullptr, nullptr},
};
}  // namespace

// Indices 2 and 3 follow the order of the list handed to set_library_functions in open_file.
FileSystem& files_of(lua_State* state) { return library_part<FileSystem>(state, 2); }
RuntimeRandom& random_of(lua_State* state) { return library_part<RuntimeRandom>(state, 3); }

void open_file(lua_State* state, ConsoleState& console, FileSystem& files, RuntimeRandom& random) {
    lua_newtable(state);
    set_library_functions(state, entries, {&console, &files, &random});
}
