#include "host/runner.h"

#include <lua.hpp>

#include <cstdio>
#include <cstdlib>

#include "host/profile.h"
#include "platform/block_memory.h"

namespace {

struct SetUp {
    int count;
    char** words;
};

bool trace_failures = false;

[[noreturn]] void fail(lua_State* state) {
    if (trace_failures && state != nullptr && lua_type(state, -1) == LUA_TSTRING) {
        std::fprintf(stderr, "%s\n", lua_tostring(state, -1));
    }
    std::exit(1);
}

int panic(lua_State* state) { fail(state); }

int set_up(lua_State* state) {
    auto* setup = static_cast<SetUp*>(lua_touserdata(state, 1));
    open_profile(state);
    set_arguments(state, setup->count, setup->words);
    return 0;
}

}  // namespace

int run_chunk(const char* chunk, std::size_t size, const char* chunk_name, int count, char** words,
              bool trace) {
    trace_failures = trace;
    lua_State* state = lua_newstate(script_allocator, nullptr);
    if (state == nullptr) fail(nullptr);
    lua_atpanic(state, panic);
    // Generational collection in small steps: a job makes a few texts as large as its
    // files and many short strings, and frequent minor collections free the short
    // ones (keeping the string table small) and the replaced texts early, which
    // lowers both the run time and the peak memory.
    lua_gc(state, LUA_GCGEN, 5, 30);

    SetUp setup{count, words};
    lua_pushcfunction(state, set_up);
    lua_pushlightuserdata(state, &setup);
    if (lua_pcall(state, 1, 0, 0) != LUA_OK) fail(state);

    if (luaL_loadbufferx(state, chunk, size, chunk_name, nullptr) != LUA_OK) fail(state);
    if (lua_pcall(state, 0, LUA_MULTRET, 0) != LUA_OK) fail(state);

    lua_close(state);
    return 0;
}
