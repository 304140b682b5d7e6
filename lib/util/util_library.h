#pragma once

#include <lua.hpp>

// Registers the utility library `a`.
int open_util(lua_State* state);
