#pragma once

#include <lua.hpp>

#include <cstdint>
#include <string_view>

// Argument reading shared by every host function.

// True when the script passed fewer than `arg` arguments (an explicit nil is present).
bool is_absent(lua_State* state, int arg);

// A required string; a number is accepted and replaced in its slot by its text,
// so the view stays valid for the whole call.
std::string_view check_text(lua_State* state, int arg);

// A required number; a string is accepted when it is decimal text.
double check_number(lua_State* state, int arg);

// A required or optional number converted by whole_number / truncate_count
// (lib/glue/number_conversion.h). An optional one takes the default only when absent;
// an explicit nil is an argument error.
int32_t check_whole(lua_State* state, int arg);
int32_t opt_whole(lua_State* state, int arg, int32_t fallback);
int64_t check_count(lua_State* state, int arg);
int64_t opt_count(lua_State* state, int arg, int64_t fallback);

// Pushes a number the way scripts expect to read it: whole values as integers.
void push_number(lua_State* state, double value);

// Pushes a yes or no the way the host functions answer one: 1 or nil.
void push_one_or_nil(lua_State* state, bool yes);
