#pragma once

#include <lua.hpp>

#include <string_view>

// Argument reading shared by every host function.

// True when the script passed fewer than `arg` arguments (an explicit nil is present).
bool is_absent(lua_State* state, int arg);

// A required string; a number is accepted and replaced in its slot by its text,
// so the view stays valid for the whole call.
std::string_view check_text(lua_State* state, int arg);

// A required number; a string is accepted when it is decimal text.
double check_number(lua_State* state, int arg);

// An optional number: the default only when absent; an explicit nil is an argument error.
double opt_number(lua_State* state, int arg, double fallback);

// Whether a number is whole and within the integers a double holds exactly.
bool is_exact_integer(double value);

// Pushes a number the way scripts expect to read it: whole values as integers.
void push_number(lua_State* state, double value);
