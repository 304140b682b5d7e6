/*
 * Turns a list of host functions, ended by a null name, into a table stored under a global name.
 */
#include "host/register_library.h"

void register_library(lua_State* state, const char* name, const LibraryEntry* entries) {
    lua_newtable(state);
    for (const LibraryEntry* entry = entries; entry->name != nullptr; ++entry) {
        lua_pushcfunction(state, entry->function);
        lua_setfield(state, -2, entry->name);
    }
    lua_setglobal(state, name);
}
