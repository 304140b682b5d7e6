#include "lib/console/console_library.h"
#include "lib/console/message_box.h"
#include "lib/glue/number_conversion.h"
#include "lib/glue/script_args.h"
#include "lib/util/util_functions.h"
#include "platform/key_codes.h"

// One key: a 224-prefixed key comes as 224 * 256 + its second code; a 0-prefixed key
// gives 0, and its second code is the next key.
int util_key(lua_State* state) {
    push_number(state, console_key(console_of(state)));
    return 1;
}

// a.msg(text, caption, style): nil text or caption show as "nil", an absent caption
// is empty, and a nil or absent style is 0.
int util_msg(lua_State* state) {
    if (is_absent(state, 1)) luaL_argerror(state, 1, "text expected");
    std::string_view text = lua_isnil(state, 1) ? std::string_view("nil") : check_text(state, 1);
    std::string_view caption;
    if (lua_isnil(state, 2)) {
        caption = "nil";
    } else if (!is_absent(state, 2)) {
        caption = check_text(state, 2);
    }
    uint32_t style = 0;
    if (!is_absent(state, 3) && !lua_isnil(state, 3)) {
        style = static_cast<uint32_t>(check_whole(state, 3));
    }
    push_number(state, show_message_box(*console_of(state).device, text, caption, style));
    return 1;
}
