#include "host/runner.h"

#include <lua.hpp>

#include <cstdio>
#include <cstdlib>

#include "host/library_context.h"
#include "host/script_state.h"

namespace {

bool trace_failures = false;

// Ends the process with status 1 at once, after giving the console its start-up
// attribute back.
[[noreturn]] void fail(lua_State* state, ConsoleState& console) {
    if (trace_failures && state != nullptr && lua_type(state, -1) == LUA_TSTRING) {
        std::fprintf(stderr, "%s\n", lua_tostring(state, -1));
    }
    console_restore(console);
    std::exit(1);
}

int panic(lua_State* state) { fail(state, ScriptState::context_of(state).console); }

}  // namespace

int run_chunk(const char* chunk, std::size_t size, const char* chunk_name, int count, char** words,
              bool trace) {
    trace_failures = trace;
    LibraryContext context(native_console_device(), native_file_system());
    ConsoleState& console = context.console;
    {
        ScriptState script(context, count, words);
        lua_State* state = script.lua();
        if (state == nullptr) fail(nullptr, console);
        lua_atpanic(state, panic);
        if (!script.ready()) fail(state, console);

        if (luaL_loadbufferx(state, chunk, size, chunk_name, nullptr) != LUA_OK) fail(state, console);
        if (lua_pcall(state, 0, LUA_MULTRET, 0) != LUA_OK) fail(state, console);
    }
    console_restore(console);
    return 0;
}
