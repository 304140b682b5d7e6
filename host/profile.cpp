/*
 * Gives a fresh state its script environment: an error-message handler that does nothing, the
 * libraries under their global names, and the table `arg`.
 */
#include "host/profile.h"

#include "lib/console/console_library.h"
#include "lib/file/file_library.h"
#include "lib/strings/string_library.h"
#include "lib/util/util_library.h"

namespace {
// The error-message handler: shows nothing, returns nothing.
int silent_error_message(lua_State*) { return 0; }
}  // namespace

void open_profile(lua_State* state, LibraryContext& context) {
    lua_pushcfunction(state, silent_error_message);
    lua_setglobal(state, "_ERRORMESSAGE");
    // Each library is named by the lua_setglobal after its opening, which pops the value on top of
    // the stack.
    open_util(state, context.console);
    lua_setglobal(state, "a");
    open_console(state, context.console);
    lua_setglobal(state, "c");
    open_file(state, context.console, context.files, context.random);
    lua_setglobal(state, "f");
    open_strings(state, context.pattern_steps);
    lua_setglobal(state, "string");
}

// arg[0] is words[0]; the development runner passes argv + 1, so there it is the script path.
void set_arguments(lua_State* state, int count, char** words) {
    lua_createtable(state, count, 0);
    for (int i = 0; i < count; ++i) {
        lua_pushstring(state, words[i]);
        lua_rawseti(state, -2, i);
    }
    lua_setglobal(state, "arg");
}
