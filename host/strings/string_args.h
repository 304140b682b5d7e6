#pragma once

#include <lua.hpp>

#include <cstdint>

// A numeric argument truncated toward zero into a 64-bit count (clamped, NaN gives 0).
int64_t check_count(lua_State* state, int arg);
int64_t opt_count(lua_State* state, int arg, int64_t fallback);

// A position counted from 1; a negative one counts back from the end of `length`.
int64_t relative_position(int64_t position, size_t length);
