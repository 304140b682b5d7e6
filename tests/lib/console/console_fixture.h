/*
 * Builds a fresh in-memory console for each test, with a snippet runner over it, and lets
 * console_init set up the runner's shared console record. Tests reopen with other options through
 * open. They read back screen text, cell attributes, the device cursor and the position the record
 * tracks, so the two cursors can be compared.
 */
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <string>
#include <utility>
#include <vector>

#include "lib/console/console_state.h"
#include "platform/memory_console.h"
#include "tests/support/script_harness.h"

// An in-memory console opened by the console layer; snippets run over it and share
// its console record.
class ConsoleFixture : public ::testing::Test {
protected:
    void open(MemoryConsole::Options options) {
        // The runner was built over the old console, so it is dropped before that console is
        // replaced and rebuilt over the new one.
        snippets.reset();
        console.emplace(options);
        snippets.emplace(*console);
        console_init(state());
    }
    void SetUp() override { open({}); }

    CellScreen& screen() { return console->screen(); }
    // Each line of the screen without its trailing blanks.
    std::vector<std::string> rows() {
        std::vector<std::string> lines;
        for (int line = 0; line < screen().height(); ++line) {
            std::string text = screen().line_text(line);
            // An all-blank line gives npos, and npos + 1 wraps to 0, so the whole line is erased
            // to "".
            text.erase(text.find_last_not_of(' ') + 1);
            lines.push_back(text);
        }
        return lines;
    }
    std::string row(int line) { return rows()[line]; }
    uint16_t attribute_at(int col, int line) { return screen().cell(col, line).attribute; }
    std::pair<int, int> cursor() { return {screen().cursor_col(), screen().cursor_line()}; }
    std::pair<int, int> tracked() { return {state().col, state().line}; }
    ConsoleState& state() { return snippets->console(); }

    SnippetResult run_snippet(std::string_view source) { return snippets->run(source); }
    std::string eval(std::string_view source) { return snippets->eval(source); }

    std::optional<MemoryConsole> console;
    std::optional<Snippets> snippets;
};
