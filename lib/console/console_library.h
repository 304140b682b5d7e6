#pragma once

#include <lua.hpp>

// Pushes the console library `c` and opens the console record; called with the
// library context as its upvalue (lib/glue/library_context.h), the profile names it.
int open_console(lua_State* state);
