/*
 * Runs Lua source in a fresh ScriptState built over a LibraryContext and turns what it leaves on
 * the Lua stack into strings with show. Snippets keeps one context for all its runs; the free
 * functions make a fresh in-memory console for each call.
 */
#include "tests/support/script_harness.h"

#include <lua.hpp>

#include <algorithm>

#include "host/runner.h"
#include "host/script_state.h"

namespace {

// Numbers are converted from a pushed copy, because lua_tolstring changes a number in place. Nil
// and booleans are spelled out; any other type gives its type name, such as "table".
std::string show(lua_State* state, int index) {
    switch (lua_type(state, index)) {
        case LUA_TNIL: return "nil";
        case LUA_TBOOLEAN: return lua_toboolean(state, index) ? "true" : "false";
        case LUA_TNUMBER:
        case LUA_TSTRING: {
            lua_pushvalue(state, index);
            size_t length = 0;
            const char* text = lua_tolstring(state, -1, &length);
            std::string result(text, length);
            lua_pop(state, 1);
            return result;
        }
        default: return luaL_typename(state, index);
    }
}

// A fixed argument list of one word for every ScriptState made here.
char program[] = "snippet";
char* words[] = {program};

}  // namespace

SnippetResult Snippets::run(std::string_view source) {
    SnippetResult result;
    // A new Lua state for each run; only context_ is shared between runs.
    ScriptState script(context_, 1, words);
    lua_State* state = script.lua();
    if (!run_script(state, source.data(), source.size(), "=snippet")) {
        // On failure the error value is on top of the stack.
        result.error = show(state, -1);
    } else {
        result.ok = true;
        // On success every value on the stack, bottom first, is one result.
        for (int i = 1; i <= lua_gettop(state); ++i) result.values.push_back(show(state, i));
    }
    return result;
}

std::string Snippets::eval(std::string_view source) {
    SnippetResult result = run(source);
    if (!result.ok) return "<error: " + result.error + ">";
    std::string joined;
    for (size_t i = 0; i < result.values.size(); ++i) {
        if (i > 0) joined += ", ";
        joined += result.values[i];
    }
    return joined;
}

SnippetResult run_snippet(std::string_view source) {
    MemoryConsole console;
    return Snippets(console).run(source);
}

std::string eval(std::string_view source) {
    MemoryConsole console;
    return Snippets(console).eval(source);
}

std::vector<std::string> global_names() {
    MemoryConsole console;
    LibraryContext context(console, native_file_system());
    ScriptState script(context, 1, words);
    lua_State* state = script.lua();
    std::vector<std::string> names;
    lua_pushglobaltable(state);
    lua_pushnil(state);
    // lua_next pops the key and pushes the next key and value; popping the value leaves the key
    // for the next call. Non-string keys are skipped without lua_tostring, which would convert a
    // number key in place and break the walk.
    while (lua_next(state, -2) != 0) {
        lua_pop(state, 1);
        if (lua_type(state, -1) == LUA_TSTRING) names.emplace_back(lua_tostring(state, -1));
    }
    std::sort(names.begin(), names.end());
    return names;
}
