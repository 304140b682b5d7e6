/*
 * Installs the string functions twice, as eleven flat globals and as fields of a `string` table,
 * then sets how strings behave in arithmetic.
 */
#include "host/strings/string_library.h"

#include "host/register_library.h"
#include "host/strings/string_arithmetic.h"
#include "host/strings/string_functions.h"

namespace {

// ascii and strbyte are both str_byte; both lists end at a null entry, which the loop below and
// register_library stop on.
const LibraryEntry globals[] = {
    {"strlen", str_len},   {"strsub", str_sub},   {"strlower", str_lower}, {"strupper", str_upper},
    {"strchar", str_char}, {"strrep", str_rep},   {"ascii", str_byte},     {"strbyte", str_byte},
    {"format", str_format}, {"strfind", str_find}, {"gsub", str_gsub},     {nullptr, nullptr},
};

// Ten names, without an ascii alias.
const LibraryEntry table_entries[] = {
    {"len", str_len},   {"sub", str_sub},   {"lower", str_lower},   {"upper", str_upper},
    {"char", str_char}, {"rep", str_rep},   {"byte", str_byte},     {"format", str_format},
    {"find", str_find}, {"gsub", str_gsub}, {nullptr, nullptr},
};

}  // namespace

int open_strings(lua_State* state) {
    for (const LibraryEntry* entry = globals; entry->name != nullptr; ++entry) {
        lua_pushcfunction(state, entry->function);
        lua_setglobal(state, entry->name);
    }
    // register_library makes the table and assigns it to the global `string` itself.
    register_library(state, "string", table_entries);
    set_string_arithmetic(state);
    return 1;
}
