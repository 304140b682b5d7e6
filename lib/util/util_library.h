#pragma once

#include <lua.hpp>

// Pushes the utility library `a`; called with the library context as its upvalue
// (lib/glue/library_context.h), the profile names it.
int open_util(lua_State* state);
