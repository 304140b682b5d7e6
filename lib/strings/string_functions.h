#pragma once

#include <lua.hpp>

#include <cstdint>

// The step budget of a pattern search by the running string function: its upvalue.
uint64_t pattern_steps_of(lua_State* state);

int str_len(lua_State* state);
int str_sub(lua_State* state);
int str_lower(lua_State* state);
int str_upper(lua_State* state);
int str_char(lua_State* state);
int str_rep(lua_State* state);
int str_byte(lua_State* state);
int str_format(lua_State* state);
int str_find(lua_State* state);
int str_gsub(lua_State* state);
