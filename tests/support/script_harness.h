#pragma once

#include <string>
#include <string_view>
#include <vector>

// Runs Lua source in a fresh state with the script environment, in process, over
// the tests' in-memory console (or the one a UseConsole scope installed).
struct SnippetResult {
    bool ok = false;
    std::string error;                // the error value when !ok
    std::vector<std::string> values;  // the chunk's results, each as concatenation shows it
};

SnippetResult run_snippet(std::string_view source);

// The one result of a snippet that must succeed, or "<error: ...>".
std::string eval(std::string_view source);

// The names of the globals a fresh script environment holds, sorted.
std::vector<std::string> global_names();
