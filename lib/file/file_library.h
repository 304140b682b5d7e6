#pragma once

#include <lua.hpp>

// Registers the file library `f`.
int open_file(lua_State* state);
