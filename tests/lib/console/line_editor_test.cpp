/*
 * Drives console_read_line through ConsoleFixture: scripted key codes go into the console, and
 * each test checks the edited text, the bool the call returns and what the field leaves on the
 * screen. Every case calls open() again before queuing keys, so the screen, the cursor and the key
 * queue start fresh. Every case also expects keys_left() to be 0, which shows the editor read
 * exactly the queued keys. A key run that stops without Enter or a cancelling Esc stands for piped
 * input that has ended.
 */
#include <string>

#include "tests/lib/console/console_fixture.h"

namespace {

constexpr int enter = 13;
constexpr int esc = 27;
constexpr int backspace = 8;
// 224 is a prefix byte: the byte after it names the key, so 224 and then 72 make one key, and
// neither byte reaches the text.
constexpr int up_arrow = 224;  // then 72

class LineEditorTest : public ConsoleFixture {
protected:
    // Edits a copy of initial and returns it. The third argument, 15, is the attribute the field
    // is drawn in, as the tail test shows by passing 10 and finding 10 in the cells. max_len caps
    // the text and width caps the cells drawn.
    std::string read_line(std::string initial, int max_len, int width) {
        console_read_line(state(), initial, 15, max_len, width);
        return initial;
    }
};

TEST_F(LineEditorTest, KeysEditTheLine) {
    struct Case {
        const char* name;
        std::string initial;
        int max_len;
        std::vector<int> keys;
        std::string want;
    };
    // An Esc on a non-empty line empties it. An Esc on a line that is already empty cancels and
    // gives back the initial text cut to max_len, so 'd', Esc, Esc on "abc" gives "abc". Byte 3
    // acts as Esc. A 0 or 224 byte takes the byte after it into the same key, and that key is
    // dropped.
    const Case cases[] = {
        {"enter keeps the initial text", "abc", 12, {enter}, "abc"},
        {"typing appends", "ab", 12, {'c', 'd', enter}, "abcd"},
        {"backspace removes the last byte", "abc", 12, {backspace, enter}, "ab"},
        {"backspace on an empty line", "", 12, {backspace, 'x', enter}, "x"},
        {"emptied line gives the empty text", "ab", 12, {backspace, backspace, enter}, ""},
        {"esc empties, editing goes on", "abc", 12, {esc, 'x', enter}, "x"},
        {"second esc cancels", "abc", 12, {'d', esc, esc}, "abc"},
        {"ctrl-c is esc", "abc", 12, {3, 3}, "abc"},
        {"cancel on an empty initial text", "", 12, {'a', esc, esc}, ""},
        {"full line ignores keys", "", 3, {'a', 'b', 'c', 'd', enter}, "abc"},
        {"initial text cut to the maximum", "abcde", 2, {enter}, "ab"},
        {"cancel gives the cut initial text", "abcde", 2, {esc, esc}, "ab"},
        {"no typing at maximum 0", "", 0, {'a', enter}, ""},
        {"byte 127 is typed", "", 5, {127, enter}, "\x7f"},
        {"control and high bytes are ignored", "", 5, {1, 9, 10, 128, 255, enter}, ""},
        {"F1 and F10 (0, 59 and 0, 68) are ignored", "", 5, {0, 59, 'a', 0, 68, enter}, "a"},
        {"a 0-prefixed code is never a prefix itself", "", 5, {0, 224, 'a', enter}, "a"},
        {"224-prefixed keys are ignored", "ab", 5, {up_arrow, 72, up_arrow, 83, enter}, "ab"},
        {"initial text beginning with Esc", "\x1b" "ab", 5, {'c', enter}, "\x1b" "ab"},
        {"Alt+X (224, 45) is ignored", "ab", 5, {up_arrow, 45, 'c', enter}, "abc"},
        // Keys that run out stand for the end of piped input.
        {"end of input accepts a typed line", "", 12, {'1', '2'}, "12"},
        {"end of input accepts the initial text", "abc", 12, {}, "abc"},
        {"end of input on an empty line cancels", "abc", 12, {esc}, "abc"},
        {"a typed Esc still empties", "", 12, {'1', esc}, ""},
    };
    for (const Case& c : cases) {
        open({});
        // Keys are queued one at a time, so a prefix byte and the byte after it are two separate
        // reads from the queue.
        for (int key : c.keys) console->add_keys({key});
        // Width is set equal to max_len here, so the whole text always fits the field and only the
        // editing is tested.
        EXPECT_EQ(read_line(c.initial, c.max_len, c.max_len), c.want) << c.name;
        // Zero keys left shows the editor stopped at Enter or at the cancelling Esc, or that it
        // drained the queue in the end-of-input cases.
        EXPECT_EQ(console->keys_left(), 0u) << c.name;
    }
}

// Keys from a pipe: a character that does not fit ends the line there, and the
// editor says so; the rest of that line is dropped, so a second read gets the next.
TEST_F(LineEditorTest, PipedLineThatDoesNotFitIsCutShort) {
    struct Case {
        const char* name;
        std::string keys;
        bool keyboard;
        std::string want;
        bool cut_short;
        std::string next;
    };
    // Each case reads with max 4 and width 4. Piped, "abcdef\r" gives "abcd" and true, and every
    // byte up to the carriage return is dropped. That includes a trailing Esc, 0 or 224, which
    // would otherwise pair with the next byte, so the second read starts at "xy". Ignored bytes
    // and a two-byte function key take no room, so they never cut a line short.
    const Case cases[] = {
        {"fits exactly", "abcd\rxy\r", false, "abcd", false, "xy"},
        {"one more", "abcde\rxy\r", false, "abcd", true, "xy"},
        {"two more", "abcdef\rxy\r", false, "abcd", true, "xy"},
        {"much more", "abcd" + std::string(1000, 'x') + "\rxy\r", false, "abcd", true, "xy"},
        {"an Esc past the field is dropped", "abcde\x1b\rxy\r", false, "abcd", true, "xy"},
        {"a 224 past the field does not take the line feed", "abcde\xe0\rxy\r", false, "abcd", true, "xy"},
        {"a 0 past the field does not take the line feed", std::string("abcde\0\rxy\r", 10), false, "abcd", true,
         "xy"},
        {"the rest runs to the end of input", "abcdef", false, "abcd", true, ""},
        {"corrected before the end", "abc\bde\rxy\r", false, "abde", false, "xy"},
        {"ignored keys do not count", "abcd\x01\xe9\rxy\r", false, "abcd", false, "xy"},
        {"a function key does not count", std::string("abcd\0;\rxy\r", 10), false, "abcd", false, "xy"},
        {"end of input after a full line", "abcd", false, "abcd", false, ""},
        {"at a keyboard typing stops at the end", "abcdef\rxy\r", true, "abcd", false, "xy"},
    };
    for (const Case& c : cases) {
        // keyboard decides whether keys count as typed at a keyboard, where extra characters are
        // simply refused, or as piped.
        open({.keyboard = c.keyboard});
        console->add_text_keys(c.keys);
        std::string line;
        EXPECT_EQ(console_read_line(state(), line, 7, 4, 4), c.cut_short) << c.name;
        EXPECT_EQ(line, c.want) << c.name;
        std::string next;
        // The second read is never cut short in these cases. It returns the next line, or "" when
        // input ended inside the first line.
        EXPECT_FALSE(console_read_line(state(), next, 7, 4, 4)) << c.name;
        EXPECT_EQ(next, c.next) << c.name;
        EXPECT_EQ(console->keys_left(), 0u) << c.name;
    }
}

TEST_F(LineEditorTest, FieldCountsCellsOnAUtf8Screen) {
    const std::string nihongo = "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e";  // 日本語
    open({.utf8 = true});
    console->add_keys({'x', enter});
    std::string line = nihongo;
    // Each of the three characters is three bytes and two cells wide. In a 5-cell field the last
    // two characters and x fill 2 + 2 + 1 = 5 cells, which leaves the cursor at column 5.
    console_read_line(state(), line, 10, 20, 5);
    EXPECT_EQ(line, nihongo + "x");
    EXPECT_EQ(row(0), nihongo.substr(3) + "x");  // the tail that fits in 5 cells
    EXPECT_EQ(cursor(), std::make_pair(5, 0));

    // Backspace takes a whole character.
    open({.utf8 = true});
    console->add_keys({backspace, enter});
    line = nihongo;
    console_read_line(state(), line, 10, 20, 20);
    // substr(0, 6) is the first two characters: one backspace removed three bytes.
    EXPECT_EQ(line, nihongo.substr(0, 6));
    EXPECT_EQ(row(0), nihongo.substr(0, 6));
}

TEST_F(LineEditorTest, FieldShowsTheTailInTheTextAttribute) {
    // At column 75 of 80 the field is 4 columns wide: it never reaches the last column.
    open({.cursor_col = 75, .cursor_line = 2});
    console->add_text_keys("abcdef");
    console->add_keys({enter});
    std::string line;
    // max_len and width of 12 ask for more than the 4 columns left. Only the tail "cdef" is drawn
    // in attribute 10, and column 79 keeps the screen's 7.
    console_read_line(state(), line, 10, 12, 12);
    EXPECT_EQ(line, "abcdef");
    EXPECT_EQ(row(2).substr(75), "cdef");
    EXPECT_EQ(attribute_at(75, 2), 10);
    EXPECT_EQ(attribute_at(78, 2), 10);
    EXPECT_EQ(attribute_at(79, 2), 7);
    EXPECT_EQ(cursor(), std::make_pair(79, 2));
    // The screen cursor stands after the drawn text at column 79, while tracked() still reports
    // 75, the column the field began at.
    EXPECT_EQ(tracked(), std::make_pair(75, 2));
}

TEST_F(LineEditorTest, FieldNeverShowsMoreThanItsWidth) {
    open({});
    // Sixteen characters are typed against max_len 12, so the last four are refused.
    console->add_text_keys("1234567890abcdef");
    console->add_keys({enter});
    std::string line;
    console_read_line(state(), line, 7, 12, 12);
    EXPECT_EQ(line, "1234567890ab");
    EXPECT_EQ(row(0), "1234567890ab");

    open({});
    console->add_text_keys("1234567890");
    console->add_keys({enter});
    line = "";
    // With width 4 below max_len 12, all ten characters stay in the text and the field shows only
    // the last four.
    console_read_line(state(), line, 7, 12, 4);
    EXPECT_EQ(row(0), "7890");

    // Shrinking text is blanked before it is drawn again.
    open({});
    console->add_keys({backspace, backspace, enter});
    line = "abcd";
    console_read_line(state(), line, 7, 12, 12);
    EXPECT_EQ(row(0), "ab");
}

TEST_F(LineEditorTest, NegativeWidthDrawsNothing) {
    open({});
    screen().write("keep");
    // Writing "keep" moved the column. Setting it back to 0 puts the field's start over that text,
    // so anything drawn there would show.
    state().col = 0;
    console->add_keys({'x', enter});
    std::string line;
    // A negative width draws no cells, yet the keys still edit the text.
    console_read_line(state(), line, 7, 5, -3);
    EXPECT_EQ(line, "x");
    EXPECT_EQ(row(0), "keep");
}

TEST_F(LineEditorTest, RedirectedOutputEchoesNothing) {
    open({.redirected = true});
    console->add_keys({'o', 'k', enter});
    std::string line;
    console_read_line(state(), line, 7, 12, 12);
    EXPECT_EQ(line, "ok");
    // With output redirected, the keys still build the line, but nothing at all is written to the
    // console.
    EXPECT_EQ(console->output(), "");
}

}  // namespace
