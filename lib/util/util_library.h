#pragma once

#include <lua.hpp>

#include "lib/console/console_state.h"

// Pushes the utility library `a`, its keyboard and message box acting on the device of
// `console`; the profile names it.
void open_util(lua_State* state, ConsoleState& console);
