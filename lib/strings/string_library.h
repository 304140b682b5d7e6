#pragma once

#include <lua.hpp>

// Registers the string functions as eleven globals, makes strings in arithmetic
// convert as decimal text, and pushes the table `string` of the same functions.
int open_strings(lua_State* state);
