#pragma once

#include <lua.hpp>

#include "host/library_context.h"

// Gives a fresh state the script environment: `_ERRORMESSAGE`, then the libraries
// `a`, `c`, `f` and the string functions, in that order, each acting on `context`.
void open_profile(lua_State* state, LibraryContext& context);

// Stores the words in the global table `arg`, indexed from 0.
void set_arguments(lua_State* state, int count, char** words);
