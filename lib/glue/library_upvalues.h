#pragma once

#include <lua.hpp>

#include <initializer_list>

// A library's functions reach what they act on (a record, a device, a setting) through
// upvalues: pointers that the library's opener gives every function of its table, in
// an order the library sets. What they point to outlives the state.

// Sets `entries` into the table on top of the stack, each a closure over `parts`.
inline void set_library_functions(lua_State* state, const luaL_Reg* entries, std::initializer_list<void*> parts) {
    for (void* part : parts) lua_pushlightuserdata(state, part);
    luaL_setfuncs(state, entries, static_cast<int>(parts.size()));
}

// What upvalue `index` of the running library function points to.
template <typename Part>
Part& library_part(lua_State* state, int index) {
    return *static_cast<Part*>(lua_touserdata(state, lua_upvalueindex(index)));
}
