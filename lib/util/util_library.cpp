/*
 * Builds the utility library on a new table: entries pairs each script name with its host
 * function, and open_util hands it and the console's address to set_library_functions.
 */
#include "lib/util/util_library.h"

#include "lib/glue/library_upvalues.h"
#include "lib/util/util_functions.h"

namespace {
// The nullptr pair ends the list.
const luaL_Reg entries[] = {
    {"key", util_key}, {"dly", util_dly}, {"msg", util_msg}, {"utc", util_utc},
    {"clk", util_clk}, {"lyr", util_lyr}, {"tab", util_tab}, {"str", util_str},
    {"raw", util_raw}, {"hex", util_hex}, {"div", util_div}, {"bit", util_bit},
    {"int", util_int}, {"num", util_num}, {"uni", util_uni}, {"wid", util_wid},
    {"ans", util_ans}, {"win", util_win}, {"utf", util_utf}, {nullptr, nullptr},
};
}  // namespace

void open_util(lua_State* state, ConsoleState& console) {
    lua_newtable(state);
    set_library_functions(state, entries, {&console});
}
