#pragma once

#include <lua.hpp>

#include <cstdint>

#include "platform/console_device.h"
#include "platform/file_system.h"
#include "platform/runtime_random.h"

struct ConsoleState;  // the console library's record (lib/console/console_state.h)

// What the library functions act on, made by whoever makes the script state: the
// program gives the process's console and files, tests and fuzz targets in-memory
// ones. Every library function holds it as its first upvalue.
struct LibraryContext {
    ConsoleDevice& console_device;
    FileSystem& files;
    ConsoleState& console;
    RuntimeRandom& random;
    // Steps one pattern search may take, beside 256 per subject byte: far above what
    // any sane pattern needs. Fuzzing lowers it so runaway cases end quickly.
    uint64_t pattern_steps = 10'000'000;
};

// The context of the library function running (its first upvalue).
inline LibraryContext& library_context(lua_State* state) {
    return *static_cast<LibraryContext*>(lua_touserdata(state, lua_upvalueindex(1)));
}

// For an opener called with the context as its upvalue: sets `entries` into the
// table on top of the stack, each a closure over that context.
inline void set_library_functions(lua_State* state, const luaL_Reg* entries) {
    lua_pushvalue(state, lua_upvalueindex(1));
    luaL_setfuncs(state, entries, 1);
}
