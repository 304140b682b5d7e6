#pragma once

#include <lua.hpp>

// Pushes the file library `f`; the profile names it.
int open_file(lua_State* state);
