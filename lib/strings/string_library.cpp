/*
 * Builds a new table holding the ten string functions, with the caller's pattern_steps handed over
 * alongside them, and then copies fields of that table into globals, so each global names the very
 * same function as its field; pattern_steps_of reads that budget back as upvalue 1.
 */
#include "lib/strings/string_library.h"

#include "lib/glue/library_upvalues.h"
#include "lib/strings/string_arithmetic.h"
#include "lib/strings/string_functions.h"

namespace {

const luaL_Reg table_entries[] = {
    {"len", str_len},   {"sub", str_sub},   {"lower", str_lower},   {"upper", str_upper},
    {"char", str_char}, {"rep", str_rep},   {"byte", str_byte},     {"format", str_format},
    {"find", str_find}, {"gsub", str_gsub}, {nullptr, nullptr},
};

// The globals, each the very function of a field of the table.
struct GlobalName {
    const char* global;
    const char* field;
};
const GlobalName globals[] = {
    {"strlen", "len"},   {"strsub", "sub"},   {"strlower", "lower"}, {"strupper", "upper"},
    {"strchar", "char"}, {"strrep", "rep"},   {"ascii", "byte"},     {"strbyte", "byte"},
    {"format", "format"}, {"strfind", "find"}, {"gsub", "gsub"},
};

}  // namespace

uint64_t pattern_steps_of(lua_State* state) { return library_part<uint64_t>(state, 1); }

void open_strings(lua_State* state, uint64_t& pattern_steps) {
    set_string_arithmetic(state);
    lua_newtable(state);
    set_library_functions(state, table_entries, {&pattern_steps});
    // The table stays on top of the stack throughout: each lua_getfield pushes one function and
    // lua_setglobal pops it, so index -1 keeps naming the table, which is left pushed for the
    // caller.
    for (const GlobalName& name : globals) {
        lua_getfield(state, -1, name.field);
        lua_setglobal(state, name.global);
    }
}
