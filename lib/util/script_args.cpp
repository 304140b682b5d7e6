/*
 * Argument readers for host functions that accept a number where text is required and decimal text
 * where a number is, raising the interpreter's type error otherwise; push_number is the way back,
 * pushing whole values as integers.
 */
#include "lib/util/script_args.h"

#include <cmath>
#include <string>

#include "lib/util/number_conversion.h"

bool is_absent(lua_State* state, int arg) {
    return lua_type(state, arg) == LUA_TNONE;
}

std::string_view check_text(lua_State* state, int arg) {
    if (lua_type(state, arg) == LUA_TNUMBER) {
        std::string text = number_text(lua_tonumber(state, arg));
        lua_pushlstring(state, text.data(), text.size());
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
    // luaL_typeerror raises an error and does not return; the 0 only satisfies the return type.
    return 0;
}

double opt_number(lua_State* state, int arg, double fallback) {
    return is_absent(state, arg) ? fallback : check_number(state, arg);
}

bool is_exact_integer(double value) {
    // NaN fails the trunc test and infinities fail the limit, so neither reaches the lua_Integer
    // cast.
    constexpr double exact_limit = 9007199254740992.0;  // 2^53
    return std::trunc(value) == value && std::fabs(value) <= exact_limit;
}

void push_number(lua_State* state, double value) {
    if (is_exact_integer(value)) {
        lua_pushinteger(state, static_cast<lua_Integer>(value));
    } else {
        lua_pushnumber(state, value);
    }
}
