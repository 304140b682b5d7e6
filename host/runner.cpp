#include "host/runner.h"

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

// Calls _ERRORMESSAGE with the error below it; run protected, as looking the handler
// up and calling it may fail in turn.
int call_error_handler(lua_State* state) {
    lua_getglobal(state, "_ERRORMESSAGE");
    lua_pushvalue(state, 1);
    lua_call(state, 1, 0);
    return 0;
}

// Hands the error on top of the stack to the script's handler, leaving it there.
void tell_script(lua_State* state, int status) {
    if (status == LUA_ERRMEM) lua_gc(state, LUA_GCCOLLECT);
    lua_pushcfunction(state, call_error_handler);
    lua_pushvalue(state, -2);
    if (lua_pcall(state, 1, 0, 0) != LUA_OK) lua_pop(state, 1);
}

}  // namespace

bool run_script(lua_State* state, const char* chunk, std::size_t size, const char* chunk_name) {
    int status = luaL_loadbufferx(state, chunk, size, chunk_name, nullptr);
    if (status == LUA_OK) status = lua_pcall(state, 0, LUA_MULTRET, 0);
    if (status == LUA_OK) return true;
    tell_script(state, status);
    return false;
}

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
        if (!run_script(state, chunk, size, chunk_name)) fail(state, console);
    }
    console_restore(console);
    return 0;
}
