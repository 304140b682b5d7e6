#include "host/script_state.h"

#include "host/profile.h"
#include "platform/block_memory.h"

namespace {

struct Arguments {
    LibraryContext& context;
    int count;
    char** words;
};

int open_environment(lua_State* state) {
    auto* arguments = static_cast<Arguments*>(lua_touserdata(state, 1));
    open_profile(state, arguments->context);
    set_arguments(state, arguments->count, arguments->words);
    return 0;
}

}  // namespace

ScriptState::ScriptState(LibraryContext& context, int count, char** words) {
    state_ = lua_newstate(script_allocator, nullptr);
    if (state_ == nullptr) return;
    *static_cast<LibraryContext**>(lua_getextraspace(state_)) = &context;
    // Generational collection in small steps: a job makes a few texts as large as its
    // files and many short strings, and frequent minor collections free the short
    // ones (keeping the string table small) and the replaced texts early, which
    // lowers both the run time and the peak memory.
    lua_gc(state_, LUA_GCGEN, 5, 30);

    Arguments arguments{context, count, words};
    lua_pushcfunction(state_, open_environment);
    lua_pushlightuserdata(state_, &arguments);
    ready_ = lua_pcall(state_, 1, 0, 0) == LUA_OK;
}

ScriptState::~ScriptState() {
    if (state_ != nullptr) lua_close(state_);
}

LibraryContext& ScriptState::context_of(lua_State* state) {
    return **static_cast<LibraryContext**>(lua_getextraspace(state));
}
