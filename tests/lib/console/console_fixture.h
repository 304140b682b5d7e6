#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "lib/console/console_state.h"
#include "platform/memory_console.h"
#include "tests/support/memory_console_scope.h"

// An in-memory console installed and opened by the console layer.
class ConsoleFixture : public ::testing::Test {
protected:
    void open(MemoryConsole::Options options) {
        console.emplace(options);
        scope.emplace(*console);
        console_init();
    }
    void SetUp() override { open({}); }

    CellScreen& screen() { return console->screen(); }
    // Each line of the screen without its trailing blanks.
    std::vector<std::string> rows() {
        std::vector<std::string> lines;
        for (int line = 0; line < screen().height(); ++line) {
            std::string text = screen().line_text(line);
            text.erase(text.find_last_not_of(' ') + 1);
            lines.push_back(text);
        }
        return lines;
    }
    std::string row(int line) { return rows()[line]; }
    uint16_t attribute_at(int col, int line) { return screen().cell(col, line).attribute; }
    std::pair<int, int> cursor() { return {screen().cursor_col(), screen().cursor_line()}; }
    std::pair<int, int> tracked() { return {console_state.col, console_state.line}; }

    std::optional<MemoryConsole> console;
    std::optional<UseConsole> scope;
};
