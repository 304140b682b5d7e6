#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/library_context.h"
#include "platform/memory_console.h"

// Runs Lua source in process in a fresh state with the script environment, as the
// program runs its script (a failure is handed to the script's error handler).
struct SnippetResult {
    bool ok = false;
    std::string error;                // the error value when !ok
    std::vector<std::string> values;  // the chunk's results, each as concatenation shows it
};

// Snippets over one library context: the console and file system a test made, one
// console record and random generator for all its snippets.
class Snippets {
public:
    explicit Snippets(ConsoleDevice& console, FileSystem& files = native_file_system())
        : context_(console, files) {}

    SnippetResult run(std::string_view source);
    // The one result of a snippet that must succeed (several joined by ", "), or
    // "<error: ...>".
    std::string eval(std::string_view source);

    LibraryContext& context() { return context_; }
    ConsoleState& console() { return context_.console; }

private:
    LibraryContext context_;
};

// A snippet over a fresh in-memory console and the system's files.
SnippetResult run_snippet(std::string_view source);
std::string eval(std::string_view source);

// The names of the globals a fresh script environment holds, sorted.
std::vector<std::string> global_names();
