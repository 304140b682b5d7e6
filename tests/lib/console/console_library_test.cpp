/*
 * Drives the c script functions through the fixture's snippet runner. Each test checks the values
 * they return, the record fields they set, and what lands on the screen or in redirected output.
 * run evaluates a snippet and gives its results as text joined by ", ". fails reports a snippet
 * that raised an error. The tests cover clamping, truncation of fractions, strings read as
 * numbers, and arity checks where a missing or nil argument is an error.
 */
#include <algorithm>
#include <string>

#include "host/script_state.h"

#include "tests/lib/console/console_fixture.h"
#include "tests/support/script_harness.h"

namespace {

// The `c` functions, run as scripts over an 80 x 25 in-memory console.
class ConsoleLibraryTest : public ConsoleFixture {
protected:
    std::string run(const std::string& source) { return eval(source); }
    bool fails(const std::string& source) { return !run_snippet(source).ok; }
};

// A separate script state over the runner's context walks the global c table with lua_next, and
// each value must be a function.
TEST_F(ConsoleLibraryTest, HasItsEightEntries) {
    char program[] = "snippet";
    char* words[] = {program};
    ScriptState script(snippets->context(), 1, words);
    lua_State* state = script.lua();
    std::vector<std::string> names;
    lua_getglobal(state, "c");
    lua_pushnil(state);
    while (lua_next(state, -2) != 0) {
        EXPECT_EQ(lua_type(state, -1), LUA_TFUNCTION);
        lua_pop(state, 1);
        // After the value is popped the key is on top; it is copied here, and the next lua_next
        // call takes it to find the following entry.
        names.emplace_back(lua_tostring(state, -1));
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"att", "bar", "cls", "cmd", "cur", "get", "pos",
                                               "set"}));
}

TEST_F(ConsoleLibraryTest, PosReadsAndMoves) {
    // Results are column, line, width and height, one-based; 500 clamps to 80 and 25, and a
    // negative column to 1.
    EXPECT_EQ(run("return c.pos()"), "1, 1, 80, 25");
    EXPECT_EQ(run("c.pos(5, 3) return c.pos()"), "5, 3, 80, 25");
    EXPECT_EQ(run("c.pos(500, 500) return c.pos()"), "80, 25, 80, 25");
    EXPECT_EQ(run("c.pos(-3, 2) return c.pos()"), "1, 2, 80, 25");
    // 7.9 truncates to 7, and the string '4' reads as 4.
    EXPECT_EQ(run("c.pos(7.9, '4') return c.pos()"), "7, 4, 80, 25");
    // One argument, or a column that truncates below 1 such as 0 or 0.5, returns the position
    // without moving it.
    EXPECT_EQ(run("c.pos(3, 3) return c.pos(5)"), "3, 3, 80, 25");
    EXPECT_EQ(run("c.pos(3, 3) return c.pos(0, 5)"), "3, 3, 80, 25");
    EXPECT_EQ(run("c.pos(3, 3) return c.pos(0.5, 5)"), "3, 3, 80, 25");
    // 1e300 and -1e300 leave the position at 1, 1 rather than at the far edges.
    EXPECT_EQ(run("c.pos(1e300, -1e300) return c.pos()"), "1, 1, 80, 25");
    EXPECT_TRUE(fails("c.pos(nil, 1)"));
    EXPECT_TRUE(fails("c.pos(1, nil)"));
    EXPECT_TRUE(fails("c.pos('x', 1)"));
}

TEST_F(ConsoleLibraryTest, PosMovesTheConsoleCursor) {
    run("c.pos(10, 4)");
    // The script's one-based 10, 4 is the screen's zero-based 9, 3.
    EXPECT_EQ(cursor(), std::make_pair(9, 3));
}

TEST_F(ConsoleLibraryTest, SetWritesTextInTheTextAttribute) {
    run("c.att(10) c.set('hi ') c.set(nil) c.set(12) c.set(1.5)");
    // nil and numbers are written as their text, so the four calls give "hi nil121.5" in attribute
    // 10.
    EXPECT_EQ(row(0), "hi nil121.5");
    EXPECT_EQ(attribute_at(0, 0), 10);
    EXPECT_TRUE(fails("c.set()"));
    EXPECT_TRUE(fails("c.set({})"));
    EXPECT_TRUE(fails("c.set('x', nil)"));
}

TEST_F(ConsoleLibraryTest, SetFlowArgument) {
    // 0.5 truncates to 0: the word is cut; -1 is flow mode: the word moves down.
    run("c.pos(76, 1) c.set('abcde fghij', 0.5)");
    EXPECT_EQ(row(0).substr(75), "abcde");
    open({});
    run("c.pos(76, 1) c.set('abcde fghij', -1)");
    EXPECT_EQ(row(0), "");
    EXPECT_EQ(row(1), "abcde fghij");
}

TEST_F(ConsoleLibraryTest, AttAndCmdClamp) {
    struct Case {
        const char* value;
        uint16_t want;
    };
    // 20 gives 15, -1 gives 0, 10.7 truncates to 10, '3' reads as 3, and 1e20 ends at 0.
    const Case cases[] = {{"20", 15}, {"-1", 0}, {"10.7", 10}, {"'3'", 3}, {"1e20", 0}};
    for (const Case& c : cases) {
        run(std::string("c.att(") + c.value + ")");
        EXPECT_EQ(state().text_attr, c.want) << c.value;
        run(std::string("c.cmd(") + c.value + ")");
        EXPECT_EQ(state().console_attr, c.want) << c.value;
        // c.cmd sets the device's current attribute as well as the record's field.
        EXPECT_EQ(screen().attribute(), c.want) << c.value;
    }
    EXPECT_TRUE(fails("c.att()"));
    EXPECT_TRUE(fails("c.cmd(nil)"));
}

TEST_F(ConsoleLibraryTest, ClsClearsInTheConsoleAttribute) {
    run("c.set('one\\ntwo') c.cmd(1) c.cls()");
    EXPECT_EQ(rows(), std::vector<std::string>(25, ""));
    // Cleared cells take attribute 1 from c.cmd, and both cursors return to the top left.
    EXPECT_EQ(attribute_at(40, 10), 1);
    EXPECT_EQ(cursor(), std::make_pair(0, 0));
    EXPECT_EQ(run("return c.pos()"), "1, 1, 80, 25");
}

TEST_F(ConsoleLibraryTest, GetReadsALine) {
    console->add_text_keys("12:00");
    // Key 13 is Enter and ends the line.
    console->add_keys({13});
    EXPECT_EQ(run("return c.get('', 12)"), "12:00");

    console->add_keys({13});
    // The initial text 'abcde' is cut to the maximum length of 2.
    EXPECT_EQ(run("return c.get('abcde', 2)"), "ab");
    console->add_keys({'x', 13});
    // A negative maximum gives an empty result although x was typed.
    EXPECT_EQ(run("return c.get('', -4)"), "");
    console->add_keys({13});
    EXPECT_EQ(run("return c.get(12.5, 10)"), "12.5");
    console->add_keys({13});
    // 300 y's with a maximum of 1000 come back as 260 characters.
    EXPECT_EQ(run("return c.get(strrep('y', 300), 1000)"), std::string(260, 'y'));
    console->add_keys({'x', 13});
    // The initial text stops at the zero byte, so 'ab' plus the typed x gives "abx".
    EXPECT_EQ(run("return c.get('ab\\0cd', 10)"), "abx");
    EXPECT_TRUE(fails("c.get(nil, 12)"));
    EXPECT_TRUE(fails("c.get('')"));
    EXPECT_TRUE(fails("c.get('', 12, nil)"));
}

TEST_F(ConsoleLibraryTest, GetSaysWhenAPipedLineDoesNotFit) {
    open({.keyboard = false});
    console->add_text_keys("+00:42:10.567\r+0:00:01.500X\rabcdef\rxyz\r");
    EXPECT_EQ(run("return c.get('', 13)"), "+00:42:10.567");
    // Piped input longer than the maximum of 12 comes back cut, with a second result of 1.
    EXPECT_EQ(run("return c.get('', 12)"), "+0:00:01.500, 1");
    // The rest of a refused line is dropped: each read starts on a line of its own.
    EXPECT_EQ(run("return c.get('', 3)"), "abc, 1");
    EXPECT_EQ(run("return c.get('', 3)"), "xyz");
    EXPECT_EQ(console->keys_left(), 0u);

    open({});  // at a keyboard typing stops at the field's end
    console->add_text_keys("+0:00:01.500X\r");
    EXPECT_EQ(run("return c.get('', 12)"), "+0:00:01.500");
}

TEST_F(ConsoleLibraryTest, GetFieldWidth) {
    // The field is max wide by default, narrower with a width, never to the last column.
    console->add_text_keys("abcdefghij");
    console->add_keys({13});
    // With width 3 the row shows only the last three of the ten typed characters.
    run("c.pos(1, 2) c.get('', 12, 3)");
    EXPECT_EQ(row(1), "hij");
    console->add_text_keys("abcdefghijklmn");
    console->add_keys({13});
    // From column 70 the last ten typed characters fill zero-based columns 69 to 78, and the
    // cursor rests on 79.
    run("c.pos(70, 3) c.get('', 20)");
    EXPECT_EQ(row(2).substr(69), "efghijklmn");
    EXPECT_EQ(cursor(), std::make_pair(79, 2));
}

TEST_F(ConsoleLibraryTest, CurAndBar) {
    struct Case {
        const char* value;
        int size;
        bool visible;
    };
    // 0 hides the cursor at size 1, 100 clamps to 99, -5 gives size 1 but stays visible, and 50.9
    // truncates to 50.
    const Case cases[] = {{"0", 1, false}, {"100", 99, true}, {"-5", 1, true}, {"50.9", 50, true}};
    for (const Case& c : cases) {
        run(std::string("c.cur(") + c.value + ")");
        EXPECT_EQ(console->cursor_size(), c.size) << c.value;
        EXPECT_EQ(console->cursor_visible(), c.visible) << c.value;
    }
    run("c.bar('Cadrelle')");
    EXPECT_EQ(console->title(), "Cadrelle");
    // c.bar writes nil and numbers as their text, as c.set does.
    run("c.bar(nil)");
    EXPECT_EQ(console->title(), "nil");
    run("c.bar(7)");
    EXPECT_EQ(console->title(), "7");
    EXPECT_TRUE(fails("c.cur()"));
    EXPECT_TRUE(fails("c.bar()"));
}

TEST_F(ConsoleLibraryTest, RedirectedOutput) {
    open({.redirected = true});
    console->add_keys({'o', 'k', 13});
    // Redirected, only the text given to c.set reaches the output, the typed keys are not echoed,
    // and c.pos reports 1, 1 on a 256 by 256 area.
    EXPECT_EQ(run("c.cls() c.cmd(3) c.att(12) c.cur(0) c.bar('t') c.pos(4, 4) "
                  "c.set('a\\tb\\n') local line = c.get('', 12) c.set(line) return c.pos()"),
              "1, 1, 256, 256");
    EXPECT_EQ(console->output(), "a\tb\nok");
}

}  // namespace
