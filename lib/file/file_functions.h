#pragma once

#include <lua.hpp>

#include "platform/file_system.h"
#include "platform/runtime_random.h"

// What the running function of `f` acts on, beside its console record (console_of,
// lib/console/console_library.h): its second and third upvalues.
FileSystem& files_of(lua_State* state);
RuntimeRandom& random_of(lua_State* state);

// The entries of the file library `f`.
int file_chk(lua_State* state);
int file_size(lua_State* state);
int file_load(lua_State* state);
int file_save(lua_State* state);
int file_cpy(lua_State* state);
int file_same(lua_State* state);
int file_pne(lua_State* state);
int file_cwd(lua_State* state);
int file_ren(lua_State* state);
int file_del(lua_State* state);
int file_reserved(lua_State* state);
int file_dlg(lua_State* state);
