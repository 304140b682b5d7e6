#include "host/runner.h"

#include <lua.hpp>

#include <cstdio>
#include <cstdlib>

#include "host/script_state.h"

namespace {

bool trace_failures = false;

[[noreturn]] void fail(lua_State* state) {
    if (trace_failures && state != nullptr && lua_type(state, -1) == LUA_TSTRING) {
        std::fprintf(stderr, "%s\n", lua_tostring(state, -1));
    }
    std::exit(1);
}

int panic(lua_State* state) { fail(state); }

}  // namespace

int run_chunk(const char* chunk, std::size_t size, const char* chunk_name, int count, char** words,
              bool trace) {
    trace_failures = trace;
    ScriptState script(count, words);
    lua_State* state = script.lua();
    if (state == nullptr) fail(nullptr);
    lua_atpanic(state, panic);
    if (!script.ready()) fail(state);

    if (luaL_loadbufferx(state, chunk, size, chunk_name, nullptr) != LUA_OK) fail(state);
    if (lua_pcall(state, 0, LUA_MULTRET, 0) != LUA_OK) fail(state);
    return 0;
}
