#include "host/profile.h"

#include "lib/console/console_library.h"
#include "lib/file/file_library.h"
#include "lib/strings/string_library.h"
#include "lib/util/util_library.h"

namespace {
// The error-message handler: shows nothing, returns nothing.
int silent_error_message(lua_State*) { return 0; }

// Calls a library's opener, with the context as its upvalue, and names the table it
// pushes.
void open_library(lua_State* state, LibraryContext& context, const char* name, lua_CFunction opener) {
    lua_pushlightuserdata(state, &context);
    lua_pushcclosure(state, opener, 1);
    lua_call(state, 0, 1);
    lua_setglobal(state, name);
}
}  // namespace

void open_profile(lua_State* state, LibraryContext& context) {
    lua_pushcfunction(state, silent_error_message);
    lua_setglobal(state, "_ERRORMESSAGE");
    open_library(state, context, "a", open_util);
    open_library(state, context, "c", open_console);
    open_library(state, context, "f", open_file);
    open_library(state, context, "string", open_strings);
}

void set_arguments(lua_State* state, int count, char** words) {
    lua_createtable(state, count, 0);
    for (int i = 0; i < count; ++i) {
        lua_pushstring(state, words[i]);
        lua_rawseti(state, -2, i);
    }
    lua_setglobal(state, "arg");
}
