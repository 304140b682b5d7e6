#pragma once

#include <lua.hpp>

// Pushes the file library `f`; called with the library context as its upvalue
// (lib/glue/library_context.h), the profile names it.
int open_file(lua_State* state);
