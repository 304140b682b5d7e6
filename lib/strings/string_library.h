#pragma once

#include <lua.hpp>

// Called with the library context as its upvalue (lib/glue/library_context.h):
// registers the string functions as eleven globals, makes strings in arithmetic
// convert as decimal text, and pushes the table `string` of the same functions.
int open_strings(lua_State* state);
