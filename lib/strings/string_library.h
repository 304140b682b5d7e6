#pragma once

#include <lua.hpp>

#include <cstdint>

// Registers the string functions as eleven globals, makes strings in arithmetic
// convert as decimal text, and pushes the table `string` of the same functions; a
// pattern search takes at most `pattern_steps` steps beside 256 per subject byte.
// The profile names the table.
void open_strings(lua_State* state, uint64_t& pattern_steps);
