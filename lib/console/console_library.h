#pragma once

#include <lua.hpp>

// Registers the console library `c`.
int open_console(lua_State* state);
