#pragma once

#include <lua.hpp>

// Pushes the console library `c`; the profile names it.
int open_console(lua_State* state);
