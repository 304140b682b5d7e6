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


// 日本語 and É in UTF-8.
const std::string nihongo = "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e";
const std::string e_acute = "\xc3\x89";

TEST(CellScreenTest, Utf8CharactersTakeTheirCells) {
    CellScreen screen(8, 3, 7, true);
    screen.set_utf8(true);
    screen.write(e_acute + "p" + nihongo);
    EXPECT_EQ(screen.line_text(0), e_acute + "p" + nihongo);
    EXPECT_EQ(screen.cursor_col(), 0);  // 1 + 1 + 6 cells fill the line
    EXPECT_EQ(screen.cursor_line(), 1);
    EXPECT_EQ(screen.cell(0, 0).glyph, CellScreen::Glyph::narrow);
    EXPECT_EQ(screen.cell(0, 0).character, U'\u00c9');
    EXPECT_EQ(screen.cell(2, 0).glyph, CellScreen::Glyph::wide);
    EXPECT_EQ(screen.cell(3, 0).glyph, CellScreen::Glyph::wide_right);
    EXPECT_EQ(screen.cell(2, 0).character, U'\u65e5');

    // Bytes that are not UTF-8 stay one cell each.
    screen.write("caf\xe9\xc3");
    EXPECT_EQ(screen.line_text(1), "caf\xe9\xc3   ");
    EXPECT_EQ(screen.cell(3, 1).glyph, CellScreen::Glyph::byte);

    CellScreen bytes(8, 2, 7, true);
    bytes.write(e_acute);
    EXPECT_EQ(bytes.cursor_col(), 2);
    EXPECT_EQ(bytes.cell(0, 0).character, 0xC3u);
}

TEST(CellScreenTest, WideCharacterTheLastColumnCannotHoldGoesToTheNextLine) {
    CellScreen screen(5, 3, 7, true);
    screen.set_utf8(true);
    screen.write("abcd" + nihongo.substr(0, 3) + "x");
    EXPECT_EQ(screen.line_text(0), "abcd ");
    EXPECT_EQ(screen.line_text(1), nihongo.substr(0, 3) + "x  ");
    EXPECT_EQ(screen.cursor_col(), 3);
}

TEST(CellScreenTest, WritingOverHalfAWideCharacterBlanksTheOtherHalf) {
    CellScreen screen(6, 2, 7, true);
    screen.set_utf8(true);
    screen.write(nihongo);
    screen.set_cursor(1, 0);  // the right half of the first
    screen.write("x");
    EXPECT_EQ(screen.line_text(0), " x" + nihongo.substr(3));
    screen.set_cursor(2, 0);  // the left half of the second
    screen.write("y");
    EXPECT_EQ(screen.line_text(0), " xy " + nihongo.substr(6));
    screen.set_cursor(3, 0);  // a wide one over a blank and the left half of the third
    screen.write(nihongo.substr(0, 3));
    EXPECT_EQ(screen.line_text(0), " xy" + nihongo.substr(0, 3) + " ");
    EXPECT_EQ(screen.cell(5, 0).glyph, CellScreen::Glyph::byte);
}

TEST(CellScreenTest, CombiningCharactersJoinTheCellWrittenLast) {
    CellScreen screen(4, 3, 7, true);
    screen.set_utf8(true);
    const std::string acute = "\xcc\x81";
    screen.write("e" + acute + "abc" + acute);  // the second joins "c", the line full
    EXPECT_EQ(screen.line_text(0), "e" + acute + "abc" + acute);
    EXPECT_EQ(screen.cursor_col(), 0);
    EXPECT_EQ(screen.cursor_line(), 1);
    screen.write("\r" + acute + "x" + acute + acute + acute);  // none after a move; two at most
    EXPECT_EQ(screen.line_text(1), "x" + acute + acute + "   ");
    screen.set_cursor(0, 2);
    screen.write(acute);
    EXPECT_EQ(screen.line_text(2), "    ");
}

TEST(CellScreenTest, ScrollBlanksTheWideCharactersItSplits) {
    CellScreen screen(6, 2, 7, true);
    screen.set_utf8(true);
    screen.write(nihongo);
    screen.scroll(1, 0, 4, 0, 1, 1, '.', 7);  // the first and third lose a half
    EXPECT_EQ(screen.line_text(1), "  " + nihongo.substr(3, 3) + "  ");
    EXPECT_EQ(screen.line_text(0), " .... ");
}

}  // namespace
