/*
 * Implements the console library's functions, each finding its ConsoleState through console_of.
 * Positions are counted from 1 for scripts and from 0 in the record, and colours are clamped to
 * 0..15. open_console pushes the library table with the record bound to its functions, then reads
 * the screen through console_init.
 */
#include "lib/console/console_library.h"

#include <algorithm>
#include <string>

#include "lib/console/console_state.h"
#include "lib/glue/library_upvalues.h"
#include "lib/glue/number_conversion.h"
#include "lib/glue/script_args.h"
#include "lib/glue/zero_byte.h"

namespace {

// The longest line c.get edits, in bytes: the initial text and max_len are both cut to it.
constexpr int line_capacity = 260;

// A required string where nil stands for the text "nil".
std::string_view text_or_nil(lua_State* state, int arg) {
    if (lua_type(state, arg) == LUA_TNIL) return "nil";
    return check_text(state, arg);
}

// Attributes are 4-bit colours: 20 gives 15 and -3 gives 0.
uint16_t colour_arg(lua_State* state, int arg) {
    return static_cast<uint16_t>(std::clamp(check_whole(state, arg), 0, 15));
}

int console_cls(lua_State* state) {
    ConsoleState& s = console_of(state);
    console_clear(s);
    // The screen is blanked in console_attr, and the device's attribute is set to it as well.
    s.device->set_attribute(s.console_attr);
    return 0;
}

int console_pos(lua_State* state) {
    const int x = opt_whole(state, 1, 0);
    const int y = opt_whole(state, 2, 0);
    ConsoleState& s = console_of(state);
    // Both coordinates must be non-zero to move, so pos() or pos(5) reports instead. Each is
    // clamped to the screen: x = 200 on an 80-column screen gives col 79. The subtraction runs in
    // 64 bits so the smallest int cannot overflow.
    if (x != 0 && y != 0) {
        s.col = static_cast<uint8_t>(std::clamp<int64_t>(int64_t{x} - 1, 0, s.max_col));
        s.line = static_cast<uint8_t>(std::clamp<int64_t>(int64_t{y} - 1, 0, s.max_line));
        console_place(s);
        return 0;
    }
    // The device cursor is read first, so the report shows where output left it: column, line,
    // width and height, all from 1.
    console_sync(s);
    push_number(state, s.col + 1);
    push_number(state, s.line + 1);
    push_number(state, s.max_col + 1);
    push_number(state, s.max_line + 1);
    return 4;
}

int console_set(lua_State* state) {
    const std::string_view text = text_or_nil(state, 1);
    const bool flow = opt_whole(state, 2, 0) != 0;
    ConsoleState& s = console_of(state);
    console_write(s, text, s.text_attr, flow);
    return 0;
}

int console_get(lua_State* state) {
    // The initial text stops at its first zero byte and at 260 bytes; width defaults to max_len.
    std::string buffer(up_to_zero(check_text(state, 1)).substr(0, line_capacity));
    const int max_len = std::clamp(check_whole(state, 2), 0, line_capacity);
    const int width = opt_whole(state, 3, max_len);
    ConsoleState& s = console_of(state);
    // The buffer then holds the edited line, which is pushed whatever its length.
    const bool cut_short = console_read_line(s, buffer, s.text_attr, max_len, width);
    lua_pushlstring(state, buffer.data(), buffer.size());
    if (!cut_short) return 1;
    // A line from a pipe that did not fit: what the field holds, and 1.
    push_number(state, 1);
    return 2;
}

int console_att(lua_State* state) {
    // Only later text takes this attribute; the screen is not touched here.
    console_of(state).text_attr = colour_arg(state, 1);
    return 0;
}

int console_cmd(lua_State* state) {
    ConsoleState& s = console_of(state);
    s.console_attr = colour_arg(state, 1);
    // Unlike c.att, the device's attribute changes at once.
    s.device->set_attribute(s.console_attr);
    return 0;
}

int console_cur(lua_State* state) {
    const int value = check_whole(state, 1);
    // The shape is clamped to 1..99; a value of 0 still passes shape 1, with false as the second
    // argument.
    console_of(state).device->set_cursor_shape(std::clamp(value, 1, 99), value != 0);
    return 0;
}

int console_bar(lua_State* state) {
    console_of(state).device->set_title(up_to_zero(text_or_nil(state, 1)));
    return 0;
}

const luaL_Reg entries[] = {
    {"cls", console_cls}, {"pos", console_pos}, {"set", console_set}, {"get", console_get},
    {"att", console_att}, {"cmd", console_cmd}, {"cur", console_cur}, {"bar", console_bar},
    {nullptr, nullptr},
};

}  // namespace

// The first upvalue of the running function.
ConsoleState& console_of(lua_State* state) { return library_part<ConsoleState>(state, 1); }

void open_console(lua_State* state, ConsoleState& console) {
    lua_newtable(state);
    set_library_functions(state, entries, {&console});
    // console_init rebuilds the record from the device, so its earlier contents do not matter.
    console_init(console);
}
