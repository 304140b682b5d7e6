#pragma once

#include <lua.hpp>

// Gives a fresh state the script environment: `_ERRORMESSAGE`, then the libraries
// `a`, `c`, `f` and the string functions, in that order.
void open_profile(lua_State* state);

// Stores the words in the global table `arg`, indexed from 0.
void set_arguments(lua_State* state, int count, char** words);
