#pragma once

#include <lua.hpp>

#include <cstddef>

// Loads and calls a chunk (bytecode or source) in a state made by ScriptState. When
// that fails, the error is left on the stack and the script is told: its global
// error-message handler `_ERRORMESSAGE` (which does nothing unless the script
// replaced it) is called once with the error, after the failed steps have unwound
// and, when memory ran out, after a full collection. True after a normal end.
bool run_script(lua_State* state, const char* chunk, std::size_t size, const char* chunk_name);

// Runs one chunk under the script environment, with `arg` made of `words`. Returns 0
// after a normal end; any failure ends the process with status 1 at once, after
// run_script told the script, and with the error on stderr when `trace` asks.
int run_chunk(const char* chunk, std::size_t size, const char* chunk_name, int count, char** words,
              bool trace);
