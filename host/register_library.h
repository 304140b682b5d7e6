#pragma once

#include <lua.hpp>

// One host function of a script library; a list ends at an entry without a name.
struct LibraryEntry {
    const char* name;
    lua_CFunction function;
};

// Makes a table of the entries, in list order, and assigns it to the global `name`.
void register_library(lua_State* state, const char* name, const LibraryEntry* entries);
