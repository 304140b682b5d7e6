#pragma once

#include <lua.hpp>

#include "lib/console/console_state.h"
#include "platform/file_system.h"
#include "platform/runtime_random.h"

// Pushes the file library `f`, its functions acting on `files` (the dialog on the
// device of `console`, the overwriting delete with numbers from `random`); the
// profile names it.
void open_file(lua_State* state, ConsoleState& console, FileSystem& files, RuntimeRandom& random);
