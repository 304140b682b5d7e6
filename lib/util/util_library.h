#pragma once

#include <lua.hpp>

// Pushes the utility library `a`; the profile names it.
int open_util(lua_State* state);
