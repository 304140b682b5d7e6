#include <gtest/gtest.h>

#include <string>

#include "platform/cell_screen.h"

namespace {

TEST(CellScreenTest, TeletypeWrapsAndScrollsAtTheBottom) {
    CellScreen screen(4, 3, 7, true);
    screen.write("abcdefgh");
    EXPECT_EQ(screen.line_text(0), "abcd");
    EXPECT_EQ(screen.line_text(1), "efgh");
    EXPECT_EQ(screen.cursor_line(), 2);
    screen.write("ijkl");  // the last cell written: the grid moves up one line
    EXPECT_EQ(screen.line_text(0), "efgh");
    EXPECT_EQ(screen.line_text(1), "ijkl");
    EXPECT_EQ(screen.line_text(2), "    ");
    EXPECT_EQ(screen.cursor_col(), 0);
    EXPECT_EQ(screen.cursor_line(), 2);
    screen.write("\n\n");
    EXPECT_EQ(screen.line_text(0), "    ");
}

TEST(CellScreenTest, TabBlanksTakeTheCurrentAttribute) {
    CellScreen screen(12, 2, 7, true);
    screen.write("ab");
    screen.set_attribute(0x20);
    screen.write("\t");
    EXPECT_EQ(screen.cursor_col(), 8);
    EXPECT_EQ(screen.cell(1, 0).attribute, 7);
    EXPECT_EQ(screen.cell(2, 0).attribute, 0x20);
    EXPECT_EQ(screen.cell(7, 0).attribute, 0x20);
    screen.write("\t");  // past the last column: the next line
    EXPECT_EQ(screen.cursor_col(), 0);
    EXPECT_EQ(screen.cursor_line(), 1);
}

TEST(CellScreenTest, ScrollMovesARectangleAndFillsWhatItUncovers) {
    CellScreen screen(4, 4, 7, true);
    screen.write("abcdefghijklmno");
    // Columns 1-2 of lines 1-2 move to (3, 0); the part beyond the right edge is clipped.
    screen.scroll(1, 1, 2, 2, 3, 0, '.', 9);
    EXPECT_EQ(screen.line_text(0), "abcf");
    EXPECT_EQ(screen.line_text(1), "e..j");
    EXPECT_EQ(screen.line_text(2), "i..l");
    EXPECT_EQ(screen.cell(1, 2).attribute, 9);
    EXPECT_EQ(screen.cell(3, 1).attribute, 7);
}

TEST(CellScreenTest, ScrollHookTakesTheTeletypesScroll) {
    CellScreen screen(2, 2, 7, true);
    int calls = 0;
    screen.set_scroll_hook([&] {
        ++calls;
        screen.scroll(0, 1, 1, 1, 0, 0, ' ', 7);
    });
    screen.write("abcd");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(screen.line_text(0), "cd");
}

}  // namespace
