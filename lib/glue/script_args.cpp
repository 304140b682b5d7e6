/*
 * Reads and checks host function arguments on the Lua stack and pushes results back. Numbers and
 * decimal strings are accepted for each other, and numbers are converted by number_conversion's
 * rules. A failed check raises a Lua argument error, so the check functions do not return in that
 * case.
 */
#include "lib/glue/script_args.h"

#include <cmath>
#include <string>

#include "lib/glue/number_conversion.h"

bool is_absent(lua_State* state, int arg) {
    // Only LUA_TNONE counts as absent, so an explicit nil goes on to the check and fails there.
    return lua_type(state, arg) == LUA_TNONE;
}

std::string_view check_text(lua_State* state, int arg) {
    if (lua_type(state, arg) == LUA_TNUMBER) {
        std::string text = number_text(lua_tonumber(state, arg));
        lua_pushlstring(state, text.data(), text.size());
        // Replacing the slot anchors the pushed string on the stack, so the returned view outlives
        // the temporary std::string.
        lua_replace(state, arg);
    }
    if (lua_type(state, arg) != LUA_TSTRING) luaL_typeerror(state, arg, "string");
    size_t length = 0;
    const char* bytes = lua_tolstring(state, arg, &length);
    return {bytes, length};
}

double check_number(lua_State* state, int arg) {
    int type = lua_type(state, arg);
    if (type == LUA_TNUMBER) return lua_tonumber(state, arg);
    if (type == LUA_TSTRING) {
        size_t length = 0;
        const char* bytes = lua_tolstring(state, arg, &length);
        if (auto value = decimal_number({bytes, length})) return *value;
    }
    luaL_typeerror(state, arg, "number");
    // Never reached, because luaL_typeerror raises an error.
    return 0;
}

int32_t check_whole(lua_State* state, int arg) { return whole_number(check_number(state, arg)); }

int32_t opt_whole(lua_State* state, int arg, int32_t fallback) {
    return is_absent(state, arg) ? fallback : check_whole(state, arg);
}

int64_t check_count(lua_State* state, int arg) { return truncate_count(check_number(state, arg)); }

int64_t opt_count(lua_State* state, int arg, int64_t fallback) {
    return is_absent(state, arg) ? fallback : check_count(state, arg);
}

void push_number(lua_State* state, double value) {
    // Whole values up to 2^53 become Lua integers, so 3.0 is pushed as 3.
    if (is_exact_integer(value)) {
        lua_pushinteger(state, static_cast<lua_Integer>(value));
    } else {
        lua_pushnumber(state, value);
    }
}

void push_one_or_nil(lua_State* state, bool yes) {
    if (yes) {
        lua_pushinteger(state, 1);
    } else {
        lua_pushnil(state);
    }
}
