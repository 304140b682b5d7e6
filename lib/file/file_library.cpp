#include "lib/file/file_library.h"

#include "lib/file/file_functions.h"
#include "lib/glue/library_context.h"

namespace {
const luaL_Reg entries[] = {
    {"chk", file_chk},
    {"pne", file_pne},
    {"cwd", file_cwd},
    {"ren", file_ren},
    {"del", file_del},
    {"load", file_load},
    {"save", file_save},
    {"same", file_same},
    {"acc", file_reserved},
    {"pos", file_reserved},
    {"get", file_reserved},
    {"set", file_reserved},
    {"dlg", file_dlg},
    {nullptr, nullptr},
};
}  // namespace

int open_file(lua_State* state) {
    lua_newtable(state);
    set_library_functions(state, entries);
    return 1;
}
