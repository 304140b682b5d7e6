/*
 * Implements string library functions over byte texts: length, substring, case change, building
 * from byte values, repetition and reading one byte. Positions go through relative_position, so
 * negative ones count back from the end. Case changes and repetition write straight into a
 * TextBuffer of the final size, commit it and then push it.
 */
#include <cctype>
#include <string>

#include "lib/strings/string_args.h"
#include "lib/strings/string_functions.h"
#include "lib/glue/number_conversion.h"
#include "lib/glue/script_args.h"
#include "lib/glue/text_buffer.h"
#include "platform/ascii_case.h"

int str_len(lua_State* state) {
    lua_pushinteger(state, static_cast<lua_Integer>(check_text(state, 1).size()));
    return 1;
}

int str_sub(lua_State* state) {
    std::string_view text = check_text(state, 1);
    int64_t start = relative_position(check_count(state, 2), text.size());
    int64_t end = relative_position(opt_count(state, 3, -1), text.size());
    // Both ends are clamped rather than rejected: sub("hello", -10, 2) gives start -4, raised to
    // 1, and end 2, so "he"; a start past the end gives the empty text.
    if (start < 1) start = 1;
    if (end > static_cast<int64_t>(text.size())) end = static_cast<int64_t>(text.size());
    if (start == 1 && end == static_cast<int64_t>(text.size())) {
        lua_pushvalue(state, 1);  // the whole text: itself, not a copy
    } else if (start <= end) {
        lua_pushlstring(state, text.data() + start - 1, static_cast<size_t>(end - start + 1));
    } else {
        lua_pushliteral(state, "");
    }
    return 1;
}

namespace {
template <typename Change>
int push_changed(lua_State* state, Change change) {
    std::string_view text = check_text(state, 1);
    TextBuffer buffer(state);
    // Each byte maps to exactly one byte, so room for text.size() bytes is enough, and commit
    // marks them all written before push.
    char* out = buffer.room(text.size());
    for (unsigned char c : text) *out++ = static_cast<char>(change(c));
    buffer.commit(text.size());
    buffer.push();
    return 1;
}
}  // namespace

int str_lower(lua_State* state) {
    return push_changed(state, [](unsigned char c) { return ascii_lower(c); });
}

int str_upper(lua_State* state) {
    return push_changed(state, [](unsigned char c) { return ascii_upper(c); });
}

int str_char(lua_State* state) {
    int count = lua_gettop(state);
    std::string text;
    for (int arg = 1; arg <= count; ++arg) {
        int32_t value = check_whole(state, arg);
        // Each argument must be a whole number from 0 to 255 and gives one byte; no arguments give
        // the empty text.
        luaL_argcheck(state, value >= 0 && value <= 255, arg, "invalid value");
        text.push_back(static_cast<char>(value));
    }
    lua_pushlstring(state, text.data(), text.size());
    return 1;
}

int str_rep(lua_State* state) {
    std::string_view text = check_text(state, 1);
    int64_t times = check_count(state, 2);
    // A count of zero or less and an empty text both give the empty text, which also keeps the
    // division below from dividing by zero.
    if (times <= 0 || text.empty()) {
        lua_pushliteral(state, "");
        return 1;
    }
    constexpr uint64_t limit = uint64_t{1} << 40;
    // Dividing the limit instead of multiplying keeps the check itself from overflowing; results
    // over 2^40 bytes raise.
    if (static_cast<uint64_t>(times) > limit / text.size()) {
        return luaL_error(state, "resulting string too large");
    }
    const size_t size = text.size() * static_cast<size_t>(times);
    TextBuffer buffer(state);
    char* out = buffer.room(size);
    for (int64_t i = 0; i < times; ++i, out += text.size()) text.copy(out, text.size());
    buffer.commit(size);
    buffer.push();
    return 1;
}

int str_byte(lua_State* state) {
    std::string_view text = check_text(state, 1);
    int64_t position = relative_position(opt_count(state, 2, 1), text.size());
    // Unlike sub, a position outside the text raises instead of being clamped; the default 1 reads
    // the first byte.
    luaL_argcheck(state, position > 0 && position <= static_cast<int64_t>(text.size()), 2,
                  "out of range");
    lua_pushinteger(state, static_cast<unsigned char>(text[static_cast<size_t>(position - 1)]));
    return 1;
}
