#pragma once

#include <lua.hpp>

// The entries of the file library `f`.
int file_chk(lua_State* state);
int file_load(lua_State* state);
int file_save(lua_State* state);
int file_same(lua_State* state);
int file_pne(lua_State* state);
int file_cwd(lua_State* state);
int file_ren(lua_State* state);
int file_del(lua_State* state);
int file_reserved(lua_State* state);
int file_dlg(lua_State* state);
