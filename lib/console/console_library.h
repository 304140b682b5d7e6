#pragma once

#include <lua.hpp>

#include "lib/console/console_state.h"

// Pushes the console library `c`, its functions acting on `console`, and opens the
// console record; the profile names it.
void open_console(lua_State* state, ConsoleState& console);

// The console record the running function of `c`, `a` or `f` acts on: the first
// upvalue of each.
ConsoleState& console_of(lua_State* state);
