#pragma once

// The fix job's prompt and what an emulated terminal shows once its entry is given:
// shared by the pseudo-terminal tests of the Linux program and of cadrelle.exe in
// Wine's console, which differ only in the colour that stands for the console's grey.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/virtual_terminal.h"

// The prompt's row; the blank before the field ends it only once something is typed.
inline const std::string fix_prompt_row = "Enter a correction as [+|-]N:NN:NN.NNN or *N.NNNNNNNNN:";
inline const std::string fix_prompt = fix_prompt_row + " ";
inline constexpr int field_col = 56;  // 0-based: the field begins in column 57
inline constexpr int bright_green = 10;

// An accepted entry shown again: the prompt on row `line` in `grey`, the entry beside
// it in bright green over `green_cells` cells, and the cursor at the start of the
// next row, which is empty.
inline void expect_entry_shown_again(const VirtualTerminal& terminal, int line, const std::string& entry,
                                     int green_cells, int grey) {
    EXPECT_EQ(terminal.row(line), fix_prompt + entry);
    EXPECT_EQ(terminal.foreground(0, line), grey);
    for (int col = field_col; col < field_col + green_cells; ++col) {
        EXPECT_EQ(terminal.foreground(col, line), bright_green) << "column " << col + 1;
    }
    EXPECT_EQ(terminal.row(line + 1), "");
    EXPECT_EQ(terminal.cursor_line(), line + 1);
    EXPECT_EQ(terminal.cursor_col(), 0);
}

// A refused entry: the prompt and the entry in bright green on row `line`, the reason
// in `grey` on the next row, and the cursor at the start of the row after it.
inline void expect_entry_refused(const VirtualTerminal& terminal, int line, const std::string& entry,
                                 const std::string& reason, int grey) {
    EXPECT_EQ(terminal.row(line), fix_prompt + entry);
    EXPECT_EQ(terminal.foreground(field_col, line), bright_green);
    EXPECT_EQ(terminal.row(line + 1), reason);
    for (int col = 0; col < static_cast<int>(reason.size()); ++col) {
        EXPECT_EQ(terminal.foreground(col, line + 1), grey) << "column " << col + 1;
    }
    EXPECT_EQ(terminal.cursor_line(), line + 2);
    EXPECT_EQ(terminal.cursor_col(), 0);
}
