#include "filled_string.h"

// The interpreter's own string objects: a long string is made of the asked size
// and filled before any script sees it.
#include <lgc.h>
#include <lstate.h>
#include <lstring.h>

void push_filled_string(lua_State* state, size_t size, const StringFiller& fill) {
    luaL_checkstack(state, 2, nullptr);
    // A short string is interned by its bytes, so those must be known first.
    if (size <= LUAI_MAXSHORTLEN) {
        char bytes[LUAI_MAXSHORTLEN];
        size_t count = fill(bytes, size);
        lua_pushlstring(state, bytes, count);
        return;
    }
    // On the stack at once, so a collection while filling keeps it.
    TString* text = luaS_createlngstrobj(state, size);
    setsvalue2s(state, state->top, text);
    state->top++;
    size_t count = fill(getstr(text), size);
    if (count < size) {
        lua_pushlstring(state, getstr(text), count);
        lua_replace(state, -2);
    }
    luaC_checkGC(state);
}
