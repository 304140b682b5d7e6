#include "lib/strings/string_arithmetic.h"

#include <optional>

#include "lib/glue/number_conversion.h"
#include "lib/glue/script_args.h"

namespace {

// Replaces a string operand by its number, or raises the arithmetic error.
void to_operand(lua_State* state, int index) {
    if (lua_type(state, index) == LUA_TSTRING) {
        size_t length = 0;
        const char* bytes = lua_tolstring(state, index, &length);
        if (auto value = decimal_number({bytes, length})) {
            push_number(state, *value);
            lua_replace(state, index);
            return;
        }
    }
    if (lua_type(state, index) != LUA_TNUMBER) {
        luaL_error(state, "attempt to perform arithmetic on a %s value", luaL_typename(state, index));
    }
}

// An operand that is an integer, or a text whose number is one (as time code
// fields are), read without leaving the C side; the general path would make the
// same integer of it.
bool integer_operand(lua_State* state, int index, lua_Integer& value) {
    if (lua_isinteger(state, index)) {
        value = lua_tointeger(state, index);
        return true;
    }
    if (lua_type(state, index) != LUA_TSTRING) return false;
    size_t length = 0;
    const char* bytes = lua_tolstring(state, index, &length);
    std::optional<double> number = decimal_number({bytes, length});
    if (!number || !is_exact_integer(*number)) return false;
    value = static_cast<lua_Integer>(*number);
    return true;
}

template <int op>
int arithmetic(lua_State* state) {
    if constexpr (op == LUA_OPADD || op == LUA_OPSUB || op == LUA_OPMUL) {
        // Integers wrap around as the interpreter's own integer arithmetic does.
        lua_Integer x = 0;
        lua_Integer y = 0;
        if (integer_operand(state, 1, x) && integer_operand(state, 2, y)) {
            auto a = static_cast<lua_Unsigned>(x);
            auto b = static_cast<lua_Unsigned>(y);
            lua_Unsigned result = op == LUA_OPADD ? a + b : op == LUA_OPSUB ? a - b : a * b;
            lua_pushinteger(state, static_cast<lua_Integer>(result));
            return 1;
        }
    }
    to_operand(state, 1);
    to_operand(state, 2);
    lua_settop(state, op == LUA_OPUNM ? 1 : 2);
    lua_arith(state, op);
    if (!lua_isinteger(state, -1)) push_number(state, lua_tonumber(state, -1));  // whole results read as integers
    return 1;
}

const luaL_Reg metamethods[] = {
    {"__add", arithmetic<LUA_OPADD>},   {"__sub", arithmetic<LUA_OPSUB>},
    {"__mul", arithmetic<LUA_OPMUL>},   {"__div", arithmetic<LUA_OPDIV>},
    {"__mod", arithmetic<LUA_OPMOD>},   {"__pow", arithmetic<LUA_OPPOW>},
    {"__idiv", arithmetic<LUA_OPIDIV>}, {"__unm", arithmetic<LUA_OPUNM>},
    {nullptr, nullptr},
};

}  // namespace

void set_string_arithmetic(lua_State* state) {
    lua_pushliteral(state, "");
    lua_newtable(state);
    luaL_setfuncs(state, metamethods, 0);
    lua_setmetatable(state, -2);
    lua_pop(state, 1);
}
