#include "lib/strings/string_library.h"

#include "lib/strings/string_arithmetic.h"
#include "lib/strings/string_functions.h"

namespace {

const luaL_Reg globals[] = {
    {"strlen", str_len},   {"strsub", str_sub},   {"strlower", str_lower}, {"strupper", str_upper},
    {"strchar", str_char}, {"strrep", str_rep},   {"ascii", str_byte},     {"strbyte", str_byte},
    {"format", str_format}, {"strfind", str_find}, {"gsub", str_gsub},     {nullptr, nullptr},
};

const luaL_Reg table_entries[] = {
    {"len", str_len},   {"sub", str_sub},   {"lower", str_lower},   {"upper", str_upper},
    {"char", str_char}, {"rep", str_rep},   {"byte", str_byte},     {"format", str_format},
    {"find", str_find}, {"gsub", str_gsub}, {nullptr, nullptr},
};

}  // namespace

int open_strings(lua_State* state) {
    lua_pushglobaltable(state);
    luaL_setfuncs(state, globals, 0);
    lua_pop(state, 1);
    set_string_arithmetic(state);
    lua_newtable(state);
    luaL_setfuncs(state, table_entries, 0);
    return 1;
}
