#pragma once

#include <lua.hpp>

// Registers the string functions as eleven globals and as the table `string`,
// and makes strings in arithmetic convert as decimal text.
int open_strings(lua_State* state);
