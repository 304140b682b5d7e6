// a.uni, a.wid, a.ans, a.utf: text between UTF-16 files, UTF-8 and Windows-1252.
#include <string_view>

#include "lib/glue/script_args.h"
#include "lib/util/text_encoding.h"
#include "lib/util/util_functions.h"

namespace {

constexpr std::string_view little_endian_mark = "\xFF\xFE";
constexpr std::string_view big_endian_mark = "\xFE\xFF";

}  // namespace

// UTF-16 text that begins with its byte-order mark, as UTF-8 without the mark; nil
// when there is no mark or the units after it leave an odd byte.
int util_uni(lua_State* state) {
    std::string_view bytes = check_text(state, 1);
    std::string_view mark = bytes.substr(0, 2);
    if ((mark != little_endian_mark && mark != big_endian_mark) || bytes.size() % 2 != 0) {
        lua_pushnil(state);
        return 1;
    }
    std::string_view units = bytes.substr(2);
    luaL_Buffer out;
    char* text = luaL_buffinitsize(state, &out, units.size() / 2 * 3);
    luaL_pushresultsize(&out, utf16_to_utf8(units, mark == big_endian_mark, text));
    return 1;
}

// Text (UTF-8, else Windows-1252 byte by byte) as UTF-16 after its byte-order mark:
// big-endian when the mark given is FE FF, little-endian for any other.
int util_wid(lua_State* state) {
    std::string_view text = check_text(state, 1);
    bool big_endian = check_text(state, 2) == big_endian_mark;
    luaL_Buffer out;
    char* units = luaL_buffinitsize(state, &out, 2 + 2 * text.size());
    std::string_view mark = big_endian ? big_endian_mark : little_endian_mark;
    units[0] = mark[0];
    units[1] = mark[1];
    luaL_pushresultsize(&out, 2 + utf8_to_utf16(text, big_endian, units + 2));
    return 1;
}

// UTF-8 text in Windows-1252; '?' for what that code page lacks.
int util_ans(lua_State* state) {
    std::string_view text = check_text(state, 1);
    luaL_Buffer out;
    char* bytes = luaL_buffinitsize(state, &out, text.size());
    luaL_pushresultsize(&out, utf8_to_windows1252(text, bytes));
    return 1;
}

// How many bytes from the start of the text are well-formed UTF-8.
int util_utf(lua_State* state) {
    push_number(state, static_cast<double>(utf8_prefix_length(check_text(state, 1))));
    return 1;
}
