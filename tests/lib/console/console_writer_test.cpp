/*
 * Calls the writer functions directly on the fixture's record and checks both the screen cells and
 * the position the record tracks. console_write takes text, an attribute and a flow flag. The
 * tests cover control bytes, wrapping, UTF-8 cell counting, scrolling that keeps the last line
 * free, flow mode's word carrying, paging on keys, and redirected output. console_clear,
 * console_restore and console_key are checked last.
 */
#include <string>

#include "tests/lib/console/console_fixture.h"

namespace {

using WriterTest = ConsoleFixture;
using Position = std::pair<int, int>;

TEST_F(WriterTest, StartsFromTheScreenAndItsAttribute) {
    // open reads size, cursor and attribute from the screen: max_col and max_line are the last
    // zero-based column and line, and all three attributes start as 0x1e.
    open({.width = 80, .height = 25, .cursor_col = 3, .cursor_line = 4, .attribute = 0x1e});
    EXPECT_EQ(tracked(), Position(3, 4));
    EXPECT_EQ(state().max_col, 79);
    EXPECT_EQ(state().max_line, 24);
    EXPECT_EQ(state().saved_attr, 0x1e);
    EXPECT_EQ(state().text_attr, 0x1e);
    EXPECT_EQ(state().console_attr, 0x1e);
    EXPECT_FALSE(state().redirected);
    EXPECT_EQ(rows(), std::vector<std::string>(25, ""));
    EXPECT_EQ(cursor(), Position(3, 4));
}

TEST_F(WriterTest, RunsArePaintedInTheWritersAttribute) {
    console_write(state(), "ab\tc", 10, false);
    // "ab" takes columns 0 and 1, the tab moves to the next multiple of 8, and c lands at column
    // 8, leaving the position at 9.
    EXPECT_EQ(row(0), "ab      c");
    EXPECT_EQ(attribute_at(0, 0), 10);
    EXPECT_EQ(attribute_at(1, 0), 10);
    EXPECT_EQ(attribute_at(4, 0), 7);  // a tab's blanks keep the console's attribute
    EXPECT_EQ(attribute_at(8, 0), 10);
    EXPECT_EQ(tracked(), Position(9, 0));
    EXPECT_EQ(cursor(), Position(9, 0));
}

TEST_F(WriterTest, FullLineWrapsWithoutBlankLine) {
    console_write(state(), std::string(80, 'a') + "b", 7, false);
    EXPECT_EQ(row(0), std::string(80, 'a'));
    EXPECT_EQ(row(1), "b");
    EXPECT_EQ(tracked(), Position(1, 1));

    open({});
    console_write(state(), std::string(80, 'a'), 7, false);
    EXPECT_EQ(tracked(), Position(0, 1));
    EXPECT_EQ(cursor(), Position(0, 1));
    EXPECT_EQ(row(1), "");
}

TEST_F(WriterTest, ControlBytesMoveTheCursor) {
    struct Case {
        int start_col;
        std::string text;
        Position want;
    };
    // Tabs stop at multiples of 8, and from 75 a tab wraps to the next line. Backspace at column 0
    // stays put, and in "ab\bc" c replaces b, ending at 2.
    const Case cases[] = {
        {5, "\t", {8, 0}},   {8, "\t", {16, 0}},  {75, "\t", {0, 1}}, {0, "\b", {0, 0}},
        {5, "\b", {4, 0}},   {5, "\r", {0, 0}},   {5, "\n", {0, 1}},  {0, "ab\bc", {2, 0}},
    };
    for (const Case& c : cases) {
        open({.cursor_col = c.start_col});
        console_write(state(), c.text, 7, false);
        EXPECT_EQ(tracked(), c.want) << c.start_col << " " << c.text;
        EXPECT_EQ(cursor(), c.want) << c.start_col << " " << c.text;
    }
    // Backspace does not erase; other control bytes and high bytes take a column each.
    open({});
    console_write(state(), "ab\bc\x01\xe9", 7, false);
    EXPECT_EQ(row(0), "ac\x01\xe9");
}

// On a screen that shows UTF-8 the writer counts cells: a character is one, a wide one
// two, a combining one none; bytes that are not UTF-8 one each.
TEST_F(WriterTest, Utf8TextIsTrackedInCells) {
    const std::string nihongo = "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e";  // 日本語
    const std::string name = "\xc3\x89pisode 1.sub";                      // Épisode 1.sub
    open({.width = 20, .height = 6, .utf8 = true});
    EXPECT_TRUE(state().utf8);
    // "Cannot read " is 12 cells, and the six bytes from the name are five characters, so the
    // position is 17.
    console_write(state(), "Cannot read " + name.substr(0, 6), 10, false);
    EXPECT_EQ(tracked(), Position(17, 0));
    EXPECT_EQ(cursor(), Position(17, 0));
    console_write(state(), name.substr(6) + "!\n" + nihongo + "e\xcc\x81\xe9|", 10, false);
    EXPECT_EQ(row(0), "Cannot read " + name.substr(0, 8));
    EXPECT_EQ(row(1), name.substr(9) + "!");
    EXPECT_EQ(row(2), nihongo + "e\xcc\x81\xe9|");
    // Three wide characters take six cells, e with its combining accent one, the lone byte 0xe9
    // one and the bar one: nine in all.
    EXPECT_EQ(tracked(), Position(9, 2));
    EXPECT_EQ(cursor(), Position(9, 2));
    EXPECT_EQ(attribute_at(5, 2), 10);
    EXPECT_EQ(attribute_at(8, 2), 10);
    EXPECT_EQ(attribute_at(9, 2), 7);

    // A wide character the last column cannot hold starts the next line.
    open({.width = 20, .height = 6, .cursor_col = 17, .utf8 = true});
    console_write(state(), nihongo, 10, false);
    EXPECT_EQ(row(0), std::string(17, ' ') + nihongo.substr(0, 3));
    EXPECT_EQ(row(1), nihongo.substr(3));
    EXPECT_EQ(tracked(), Position(4, 1));
    EXPECT_EQ(cursor(), Position(4, 1));

    // In flow mode the word goes with it.
    open({.width = 20, .height = 6, .cursor_col = 12, .utf8 = true});
    console_write(state(), "to " + nihongo + " x", 7, true);
    EXPECT_EQ(row(0), std::string(12, ' ') + "to");
    EXPECT_EQ(row(1), nihongo + " x");

    // The same bytes on a screen that shows every byte as one cell.
    open({.width = 20, .height = 6});
    console_write(state(), nihongo, 10, false);
    // Without UTF-8 the nine bytes take nine cells.
    EXPECT_EQ(tracked(), Position(9, 0));
    EXPECT_EQ(cursor(), Position(9, 0));
}

TEST_F(WriterTest, LastLineStaysFree) {
    open({.width = 10, .height = 4, .cursor_col = 2, .cursor_line = 3});
    console_write(state(), "xy", 7, false);
    EXPECT_EQ(rows(), (std::vector<std::string>{"", "", "  xy", ""}));
    EXPECT_EQ(tracked(), Position(4, 2));

    open({.width = 10, .height = 4});
    console_write(state(), "1\n2\n3\n4\n5", 7, false);
    EXPECT_EQ(rows(), (std::vector<std::string>{"3", "4", "5", ""}));
    EXPECT_EQ(tracked(), Position(1, 2));
}

TEST_F(WriterTest, ScrollFillsInTheConsoleAttribute) {
    open({.width = 10, .height = 3, .cursor_line = 1});
    state().console_attr = 0x20;
    console_write(state(), "a\nb", 7, false);
    EXPECT_EQ(rows(), (std::vector<std::string>{"a", "b", ""}));
    // The line scrolled in takes the console attribute 0x20, not the writer's 7.
    EXPECT_EQ(attribute_at(5, 2), 0x20);
}

TEST_F(WriterTest, FlowModeCarriesTheLastWord) {
    open({.cursor_col = 75});
    console_write(state(), "abcde fghij", 7, true);
    EXPECT_EQ(row(0), "");
    EXPECT_EQ(row(1), "abcde fghij");

    open({.width = 5, .height = 6});
    console_write(state(), "abcde fghij", 7, true);
    EXPECT_EQ(rows(), (std::vector<std::string>{"abcde", "", "fghij", "", "", ""}));
    EXPECT_EQ(screen().cell(0, 1).attribute, 7);

    open({.width = 10, .height = 5});
    console_write(state(), "one two three", 7, true);
    EXPECT_EQ(rows(), (std::vector<std::string>{"one two", "three", "", "", ""}));

    // A word longer than the line from column 0 is cut at the line end.
    open({.width = 5, .height = 5});
    console_write(state(), "abcdefgh", 7, true);
    EXPECT_EQ(rows(), (std::vector<std::string>{"abcde", "fgh", "", "", ""}));

    // Without flow mode the word is cut.
    open({.cursor_col = 75});
    console_write(state(), "abcde fghij", 7, false);
    EXPECT_EQ(row(0).substr(75), "abcde");
    EXPECT_EQ(row(1), " fghij");
}

TEST_F(WriterTest, FlowModePagesAtTheLastLine) {
    open({.width = 10, .height = 4});
    console->add_keys({'x'});
    console_write(state(), "1\n2\n3\n4\n5\n6\n7\n8", 7, true);
    // Three lines, a key, the screen cleared, three more, then a wait that Esc ends
    // (keys run out as Esc): 7 and 8 are dropped.
    EXPECT_EQ(rows(), (std::vector<std::string>{"4", "5", "6", ""}));
    EXPECT_EQ(tracked(), Position(0, 3));
    EXPECT_EQ(console->keys_left(), 0u);
}

TEST_F(WriterTest, PagingStopsOnEscapeAndControlC) {
    // Each of these keys ends the wait and drops the text, and the 'x' after it stays unread.
    for (int key : {27, 3, 0x100 | 27}) {
        open({.width = 10, .height = 3, .cursor_line = 2});
        console->add_keys({key, 'x'});
        console_write(state(), "abc", 7, true);
        EXPECT_EQ(rows(), (std::vector<std::string>{"", "", ""})) << key;
        EXPECT_EQ(console->keys_left(), 1u) << key;
    }
    open({.width = 10, .height = 3, .cursor_line = 2});
    console->add_keys({'q'});
    console_write(state(), "abc", 7, true);
    EXPECT_EQ(rows(), (std::vector<std::string>{"abc", "", ""}));
}

TEST_F(WriterTest, PagingShowsAScreenLessOneLine) {
    open({.width = 10, .height = 25, .cursor_line = 24});
    std::string text;
    for (int i = 0; i < 60; ++i) text += std::to_string(i) + "\n";
    console->add_keys({' ', ' ', ' '});
    console_write(state(), text, 7, true);
    EXPECT_EQ(row(0), "48");
    EXPECT_EQ(row(11), "59");
    EXPECT_EQ(row(12), "");
    EXPECT_EQ(console->keys_left(), 0u);
}

TEST_F(WriterTest, ClearLeavesTheLastLineOnTop) {
    open({.width = 10, .height = 4});
    screen().write("a\nb\nc\nd");
    state().console_attr = 0x30;
    console_clear(state());
    // The last line's text becomes the top line and the rest is blanked in the console attribute.
    EXPECT_EQ(rows(), (std::vector<std::string>{"d", "", "", ""}));
    EXPECT_EQ(attribute_at(0, 1), 0x30);
    EXPECT_EQ(attribute_at(9, 3), 0x30);
    EXPECT_EQ(tracked(), Position(0, 0));
    EXPECT_EQ(cursor(), Position(0, 0));
}

TEST_F(WriterTest, EmptyTextRereadsTheCursor) {
    screen().set_cursor(7, 3);
    // Empty text writes nothing, but reloads the tracked position from the screen cursor set to 7,
    // 3.
    console_write(state(), "", 7, false);
    EXPECT_EQ(tracked(), Position(7, 3));
    // Nothing after the zero byte is written.
    console_write(state(), std::string_view("\0abc", 4), 7, false);
    EXPECT_EQ(row(3), "");
}

TEST_F(WriterTest, RedirectedOutputGetsTheBytesOnly) {
    open({.redirected = true});
    EXPECT_TRUE(state().redirected);
    // Redirected, both limits become 255 and the saved attribute 0.
    EXPECT_EQ(state().max_col, 255);
    EXPECT_EQ(state().max_line, 255);
    EXPECT_EQ(state().saved_attr, 0);
    const std::string text = "a\tb\r\n\bc" + std::string(300, 'x') + "\n";
    console_write(state(), text, 10, false);
    console_write(state(), "second", 10, true);
    // Tabs, carriage returns, backspaces and a 300-character line pass through unchanged, with no
    // wrapping, in either mode.
    EXPECT_EQ(console->output(), text + "second");
}

TEST_F(WriterTest, RedirectedFlowModeWaitsAfter255Lines) {
    open({.redirected = true});
    std::string text;
    for (int i = 0; i < 300; ++i) text += "l\n";
    console->add_keys({27});
    console_write(state(), text, 7, true);
    std::string want;
    for (int i = 0; i < 255; ++i) want += "l\n";
    // In flow mode the output waits after 255 lines; Esc drops the other 45, and any other key
    // lets them through.
    EXPECT_EQ(console->output(), want);

    open({.redirected = true});
    console->add_keys({'k'});
    console_write(state(), text, 7, true);
    EXPECT_EQ(console->output(), text);
}

TEST_F(WriterTest, ExitRestoreGivesBackTheStartAttribute) {
    open({.width = 10, .height = 4, .attribute = 0x17});
    state().console_attr = 2;
    state().device->set_attribute(2);
    screen().set_cell(0, 3, {' ', 2, true});
    // The device attribute goes back to the 0x17 that open read, and the last line's cells are
    // repainted with it.
    console_restore(state());
    EXPECT_EQ(screen().attribute(), 0x17);
    EXPECT_EQ(attribute_at(0, 3), 0x17);
}

TEST_F(WriterTest, KeysWithThePrefix224AreCombined) {
    console->add_keys({224, 72, 0, 59, 27});
    // 224 then 72 combine into 224 * 256 + 72 = 57416; a 0 prefix is not combined, so 0 and 59
    // come back as two keys.
    EXPECT_EQ(console_key(state()), 224 * 256 + 72);
    EXPECT_EQ(console_key(state()), 0);
    EXPECT_EQ(console_key(state()), 59);
    EXPECT_EQ(console_key(state()), 27);
}

}  // namespace
