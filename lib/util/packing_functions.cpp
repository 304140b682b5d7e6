#include <string>
#include <string_view>

#include "lib/glue/number_conversion.h"
#include "lib/glue/script_args.h"
#include "lib/glue/text_buffer.h"
#include "lib/glue/zero_byte.h"
#include "lib/util/util_functions.h"

namespace {

// The separator argument: its first byte, or '\0' (none) when absent or empty.
// An explicit nil is an argument error.
char separator(lua_State* state, int arg) {
    if (is_absent(state, arg)) return '\0';
    std::string_view text = check_text(state, arg);
    return text.empty() ? '\0' : text.front();
}

}  // namespace

// Splits the text (up to its first zero byte) at every separator: n separators give
// n + 1 pieces, empty ones included.
int util_tab(lua_State* state) {
    std::string_view text = up_to_zero(check_text(state, 1));
    char sep = separator(state, 2);

    lua_newtable(state);
    lua_Integer index = 1;
    size_t start = 0;
    for (;;) {
        size_t end = sep == '\0' ? std::string_view::npos : text.find(sep, start);
        std::string_view piece = text.substr(start, end == std::string_view::npos ? end : end - start);
        lua_pushlstring(state, piece.data(), piece.size());
        lua_rawseti(state, -2, index++);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return 1;
}

// Joins list[1], list[2], ... up to the first nil: strings as they are, numbers as
// "%.16g" text, other values as nothing; the separator goes between neighbours.
int util_str(lua_State* state) {
    luaL_checktype(state, 1, LUA_TTABLE);
    char sep = separator(state, 2);

    // The length of the strings is summed first, so the result is made in one piece.
    lua_Integer count = 0;
    size_t size = 0;
    while (int type = lua_rawgeti(state, 1, count + 1)) {
        if (type == LUA_TSTRING) size += lua_rawlen(state, -1) + 1;
        lua_pop(state, 1);
        ++count;
    }
    lua_pop(state, 1);

    TextBuffer joined(state);
    joined.reserve(size);
    for (lua_Integer i = 1; i <= count; ++i) {
        int type = lua_rawgeti(state, 1, i);
        if (type == LUA_TSTRING) {
            size_t length = 0;
            const char* bytes = lua_tolstring(state, -1, &length);
            joined.append(bytes, length);
        } else if (type == LUA_TNUMBER) {
            joined.append(number_text(lua_tonumber(state, -1)));
        }
        lua_pop(state, 1);
        if (i < count && sep != '\0') joined.push_back(sep);
    }
    joined.push();
    return 1;
}
