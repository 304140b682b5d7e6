#pragma once

#include <lua.hpp>

// The host functions of the utility library `a`.

// Integers: division, bit operations, reading and writing in a base.
int util_div(lua_State* state);
int util_bit(lua_State* state);
int util_int(lua_State* state);
int util_num(lua_State* state);

// Hex text and raw bytes.
int util_hex(lua_State* state);
int util_raw(lua_State* state);

// Text encodings: UTF-16 and UTF-32 files, UTF-8 and Windows-1252.
int util_uni(lua_State* state);
int util_wid(lua_State* state);
int util_ans(lua_State* state);
int util_win(lua_State* state);
int util_utf(lua_State* state);

// Calendar and clock.
int util_utc(lua_State* state);
int util_clk(lua_State* state);
int util_lyr(lua_State* state);

// Splitting text into a list and joining a list into text.
int util_tab(lua_State* state);
int util_str(lua_State* state);

// Keyboard, delay and message box.
int util_key(lua_State* state);
int util_dly(lua_State* state);
int util_msg(lua_State* state);
