/*
 * Tests show_message_box and the script function a.msg on a MemoryConsole. Queued key codes choose
 * a button, and screen snapshots taken at each key read show what the box looks like while it
 * waits. The style's low bits choose the button set, and the bits from 8 up choose the button
 * highlighted first. With redirected output, or on a screen too small, no box is drawn, yet keys
 * are still read. After the box closes, every cell, the cursor, the attribute and the count of
 * open overlays must be as they were before.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lib/console/message_box.h"
#include "platform/memory_console.h"
#include "tests/support/script_harness.h"

namespace {

// A memory console that keeps a picture of the screen each time a key is read,
// i.e. what the user sees while the box waits.
class WatchedConsole : public MemoryConsole {
public:
    using MemoryConsole::MemoryConsole;

    // Takes the snapshot before passing the read on, so snapshot n shows the screen just before
    // key read n. Each queued byte is one read, so an arrow with a 224 prefix yields two
    // snapshots.
    int read_key() override {
        std::vector<std::string> lines;
        for (int line = 0; line < screen().height(); ++line) lines.push_back(screen().line_text(line));
        seen.push_back(lines);
        attribute_seen.push_back(screen());
        return MemoryConsole::read_key();
    }

    // The text of every screen line at each read, for searching with line_with.
    std::vector<std::vector<std::string>> seen;
    // Whole screens at each read, for checking cell attributes and exact characters.
    std::vector<CellScreen> attribute_seen;
};

// The first line of the picture holding `text`, or -1.
int line_with(const std::vector<std::string>& lines, std::string_view text) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(text) != std::string::npos) return static_cast<int>(i);
    }
    // Tests check that the result is at least 0 before they use it as an index.
    return -1;
}

struct ChoiceCase {
    uint32_t style;
    std::vector<int> keys;
    int want;
};

// Styles 0 to 5 give these button sets: OK; OK, Cancel; Abort, Retry, Ignore; Yes, No, Cancel;
// Yes, No; Retry, Cancel. Enter or space picks the highlighted button, and a letter picks the
// button it begins with, in either case. Right, down and Tab move forward, while left and up move
// back, wrapping at either end. Esc, byte 3 and ended input give Cancel where the set has one, and
// otherwise OK, Abort or No. Sets beyond 5 give OK.
const ChoiceCase choice_cases[] = {
    {0, {13}, button_ok},
    {0, {27}, button_ok},
    {0, {'x', ' '}, button_ok},
    {1, {13}, button_ok},
    {1, {27}, button_cancel},
    {1, {224, 77, 13}, button_cancel},
    {1, {224, 77, 224, 77, 13}, button_ok},  // the highlight wraps around
    {1, {'c'}, button_cancel},
    {1, {'O'}, button_ok},
    {1, {'x', 'z', 9, 13}, button_cancel},  // other keys do nothing; Tab moves on
    {1, {}, button_cancel},                // ended input reads as Esc
    {2, {13}, button_abort},
    {2, {'r'}, button_retry},
    {2, {'I'}, button_ignore},
    {2, {27}, button_abort},
    {2, {3}, button_abort},
    {2, {224, 75, 13}, button_ignore},
    {3, {'y'}, button_yes},
    {3, {'n'}, button_no},
    {3, {27}, button_cancel},
    {3, {224, 80, 224, 80, 13}, button_cancel},
    {3, {0, 77, 13}, button_no},  // arrows of the number pad come 0-prefixed
    {3, {0, 59, 0, 68, 'n'}, button_no},  // F1 and F10 do nothing
    {3, {224, 72, 13}, button_cancel},
    {4, {27}, button_no},
    {4, {'Y'}, button_yes},
    {4, {224, 77, 224, 75, 13}, button_yes},
    {5, {13}, button_retry},
    {5, {'c'}, button_cancel},
    {5, {27}, button_cancel},
    {0x101, {13}, button_cancel},  // second button highlighted first
    {0x203, {13}, button_cancel},
    {0x301, {13}, button_ok},      // no fourth button: the first
    {0x44, {27}, button_no},       // icon bits change no button
    {7, {13}, button_ok},
    {0xFFFFFFFF, {13}, button_ok},
};

TEST(MessageBox, KeysChooseButtons) {
    // Every case runs once on a console that draws and once on a redirected one, since the choice
    // must not depend on whether the box was drawn.
    for (bool redirected : {false, true}) {
        for (const ChoiceCase& c : choice_cases) {
            MemoryConsole::Options options;
            options.redirected = redirected;
            MemoryConsole console(options);
            for (int key : c.keys) console.add_keys({key});
            EXPECT_EQ(show_message_box(console, "text", "caption", c.style), c.want)
                << "style " << c.style << " after " << c.keys.size() << " keys"
                << (redirected ? " (redirected)" : "");
            // No keys left means the box stopped at the key that chose, or treated the ended input
            // as Esc.
            EXPECT_EQ(console.keys_left(), 0u);
            if (redirected) {
                EXPECT_EQ(console.output(), "");
            }
        }
    }
}

TEST(MessageBox, DrawsAFramedBoxAndPutsTheScreenBack) {
    MemoryConsole::Options options;
    options.attribute = 7;
    WatchedConsole console(options);
    // Fills 24 lines with 79 letters each, in attributes cycling through 1 to 15, so any cell
    // restored with the wrong character or attribute shows in the final comparison.
    for (int line = 0; line < 24; ++line) {
        console.screen().set_attribute(static_cast<uint16_t>(1 + line % 15));
        console.screen().write(std::string(79, static_cast<char>('A' + line % 26)) + "\n");
    }
    console.screen().set_attribute(7);
    console.screen().set_cursor(5, 3);
    const CellScreen before = console.screen();

    console.add_keys({224, 77, 13});
    EXPECT_EQ(show_message_box(console, "Hello there\nSecond line", "Title", 1), button_cancel);

    ASSERT_EQ(console.seen.size(), 3u);  // 224, 77, then Enter
    const std::vector<std::string>& box = console.seen[0];
    int top = line_with(box, " Title ");
    ASSERT_GE(top, 0);
    EXPECT_EQ(line_with(box, "Hello there"), top + 1);
    EXPECT_EQ(line_with(box, "Second line"), top + 2);
    int buttons = line_with(box, "[ OK ]  [ Cancel ]");
    // The layout is the title line, one line per text line, a blank line, the buttons at top + 4,
    // and the bottom frame right under the buttons.
    EXPECT_EQ(buttons, top + 4);
    EXPECT_NE(box[top].find("\xDA\xC4 Title \xC4"), std::string::npos) << box[top];
    EXPECT_NE(box[top + 1].find("\xB3 Hello there"), std::string::npos) << box[top + 1];
    EXPECT_NE(box[buttons + 1].find("\xC0\xC4\xC4"), std::string::npos);
    EXPECT_EQ(box[23], before.line_text(23));
    // The box leaves the bottom two lines as they were.
    EXPECT_EQ(box[24], before.line_text(24));

    // The highlight follows the arrow.
    size_t ok_col = box[buttons].find("[ OK ]");
    size_t cancel_col = box[buttons].find("[ Cancel ]");
    const CellScreen& first = console.attribute_seen[0];
    const CellScreen& second = console.attribute_seen[2];
    EXPECT_NE(first.cell(ok_col, buttons).attribute, first.cell(cancel_col, buttons).attribute);
    // The first snapshot highlights OK. The third, taken after the arrow and before Enter, shows
    // Cancel in exactly the attribute OK had, so the highlight moves as one attribute.
    EXPECT_EQ(first.cell(ok_col, buttons).attribute, second.cell(cancel_col, buttons).attribute);
    EXPECT_EQ(second.cursor_line(), buttons);

    // After the box closes, every cell's character and attribute must match before, and the
    // cursor, the attribute and the overlay count must be back too.
    for (int line = 0; line < 25; ++line) {
        for (int col = 0; col < 80; ++col) {
            EXPECT_EQ(console.screen().cell(col, line), before.cell(col, line))
                << "cell " << col << "," << line;
        }
    }
    EXPECT_EQ(console.screen().cursor_col(), 5);
    EXPECT_EQ(console.screen().cursor_line(), 3);
    EXPECT_EQ(console.screen().attribute(), 7);
    EXPECT_EQ(console.overlays_open(), 0u);
}

TEST(MessageBox, LongTextWrapsInsideTheScreen) {
    MemoryConsole::Options options;
    options.width = 30;
    options.height = 8;
    WatchedConsole console(options);
    console.add_keys({13});
    std::string text = "one two three four five six seven eight nine ten eleven twelve";
    text += "\n" + std::string(40, 'x') + "\tA\x07" + "B\rC\r\nD";
    // A 30 by 8 screen gets wrapping words, a 40-byte word, control bytes and a 50-character
    // caption. Style 4 makes Enter give Yes.
    EXPECT_EQ(show_message_box(console, text, std::string(50, 'T'), 4), button_yes);

    const std::vector<std::string>& box = console.seen[0];
    for (int line = 0; line < 8; ++line) {
        EXPECT_EQ(box[line][29], ' ') << "the last column is never written: " << box[line];
    }
    EXPECT_EQ(box[7], std::string(30, ' ')) << "the last line is never written";
    EXPECT_GE(line_with(box, "one two three four"), 0);
    EXPECT_GE(line_with(box, "[ Yes ]  [ No ]"), 0);
    // The caption is cut to 23 characters, with one space on each side before the top frame's
    // closing byte.
    EXPECT_GE(line_with(box, " " + std::string(23, 'T') + " \xBF"), 0) << "the caption is cut to fit";
}

TEST(MessageBox, Utf8TextKeepsTheFrameStraight) {
    MemoryConsole::Options options;
    options.utf8 = true;
    WatchedConsole console(options);
    console.add_keys({13});
    const std::string nihongo = "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e";  // 日本語
    // The text holds a two-byte accented letter and a tab between two copies of the three wide
    // characters, and the caption is those three characters as well.
    show_message_box(console, "Cannot read \xc3\x89pisode 1.sub!\n" + nihongo + "\t" + nihongo, nihongo, 0);
    const CellScreen& screen = console.attribute_seen[0];
    const int top = line_with(console.seen[0], " " + nihongo + " ");
    ASSERT_GE(top, 0);
    EXPECT_GE(line_with(console.seen[0], "\u2502 Cannot read \xc3\x89pisode 1.sub!"), 0);
    // Tab stops count cells: the three characters take 6 cells, so the tab pads with 2 spaces to
    // column 8.
    EXPECT_GE(line_with(console.seen[0], "\u2502 " + nihongo + "  " + nihongo + " "), 0);
    // The frame's left and right columns are found on the top line by their corner characters.
    // right stops at 80, so a missing corner fails the assert instead of reading past the screen.
    int left = 0;
    while (screen.cell(left, top).character != U'\u250c') ++left;
    int right = left + 1;
    while (right < 80 && screen.cell(right, top).character != U'\u2510') ++right;
    ASSERT_LT(right, 80);
    // Every line from the text down to the buttons keeps its side bars in the same two columns.
    // This shows that the multi-byte characters took exactly the cells counted for them.
    for (int line = top + 1; line < top + 5; ++line) {
        EXPECT_EQ(screen.cell(left, line).character, U'\u2502') << line;
        EXPECT_EQ(screen.cell(right, line).character, U'\u2502') << line;
    }
    EXPECT_EQ(screen.cell(right, top + 5).character, U'\u2518');
}

TEST(MessageBox, ControlBytesShowAsBlanks) {
    WatchedConsole console;
    console.add_keys({13});
    show_message_box(console, "a\tb\x07" "c\x1b[2Jd", "x\ny", 0);
    const std::vector<std::string>& box = console.seen[0];
    // The tab pads "a" to column 8 with seven spaces. The bell byte and the Esc byte each show as
    // one blank, and the caption's newline shows as a space.
    EXPECT_GE(line_with(box, "a       b c [2Jd"), 0);
    EXPECT_GE(line_with(box, " x y "), 0);
}

TEST(MessageBox, ScreenTooSmallStillReadsKeys) {
    MemoryConsole::Options options;
    options.width = 20;  // too narrow for Yes and No
    options.height = 10;
    MemoryConsole console(options);
    const CellScreen before = console.screen();
    console.add_keys({'n'});
    EXPECT_EQ(show_message_box(console, "text", "", 4), button_no);
    // A width of 20 is too narrow, so nothing is drawn and every line matches, yet the 'n' key is
    // still read and gives No.
    for (int line = 0; line < 10; ++line) EXPECT_EQ(console.screen().line_text(line), before.line_text(line));
}

TEST(MsgFunction, TextCaptionAndStyleArguments) {
    struct Case {
        const char* source;
        const char* title_line;  // text of the top frame line
        const char* text;
        const char* buttons;
        const char* result;
    };
    // a.msg turns its arguments into text and numbers: nil shows as "nil", 12 and 3.5 show as
    // text, '4' acts as style 4 and 1.9 as style 1. The script gets 1 for Enter on OK and 6 for
    // Enter on Yes. With no caption, the top frame line holds no title.
    const Case cases[] = {
        {"return a.msg('hello')", "\xDA\xC4\xC4\xC4\xC4", "hello", "[ OK ]", "1"},
        {"return a.msg(nil, 'cap')", " cap ", "nil", "[ OK ]", "1"},
        {"return a.msg('text', nil)", " nil ", "text", "[ OK ]", "1"},
        {"return a.msg('t', 'c', nil)", " c ", "t", "[ OK ]", "1"},
        {"return a.msg(12, 3.5, '4')", " 3.5 ", "12", "[ Yes ]  [ No ]", "6"},
        {"return a.msg('t', 'c', 1.9)", " c ", "t", "[ OK ]  [ Cancel ]", "1"},
    };
    for (const Case& c : cases) {
        WatchedConsole console;
        console.add_keys({13});
        EXPECT_EQ(Snippets(console).eval(c.source), c.result) << c.source;
        // Enter is the only key, so exactly one snapshot shows the box.
        ASSERT_EQ(console.seen.size(), 1u) << c.source;
        const std::vector<std::string>& box = console.seen[0];
        int top = line_with(box, c.title_line);
        EXPECT_GE(top, 0) << c.source;
        // The text's first line sits directly under the top line, after the side byte and a space.
        EXPECT_EQ(line_with(box, std::string("\xB3 ") + c.text + " "), top + 1) << c.source;
        EXPECT_GE(line_with(box, c.buttons), 0) << c.source;
    }
}

}  // namespace
