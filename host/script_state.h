#pragma once

#include <lua.hpp>

#include "host/library_context.h"

// The one interpreter the program, the development runner, the tests and the fuzz
// targets run scripts in: the program's allocator and collector settings, the
// profile with its libraries acting on `context`, and `arg` made of `words`. Closed
// with the object; `context` must outlive it.
class ScriptState {
public:
    ScriptState(LibraryContext& context, int count, char** words);
    ~ScriptState();
    ScriptState(const ScriptState&) = delete;
    ScriptState& operator=(const ScriptState&) = delete;

    // Null when the interpreter could not be made.
    lua_State* lua() const { return state_; }
    // False when it could not be made or the profile failed to open; in the latter
    // case the error is on the stack.
    bool ready() const { return ready_; }

    // The context a state made here was given (for a panic handler, which has only
    // the state).
    static LibraryContext& context_of(lua_State* state);

private:
    lua_State* state_ = nullptr;
    bool ready_ = false;
};
