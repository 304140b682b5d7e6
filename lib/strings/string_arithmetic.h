#pragma once

#include <lua.hpp>

// Gives strings a metatable whose arithmetic converts them as decimal text.
void set_string_arithmetic(lua_State* state);
