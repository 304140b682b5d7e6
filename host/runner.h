#pragma once

#include <cstddef>

// Runs one chunk (bytecode or source) under the script environment, with `arg`
// made of `words`. Returns 0 after a normal end; any failure ends the process with
// status 1 at once, silently unless `trace` asks for the message on stderr.
int run_chunk(const char* chunk, std::size_t size, const char* chunk_name, int count, char** words,
              bool trace);
