/*
 * Runs the script's HelpText in a console fixture and compares the screen rows, colours and
 * cursor, and the redirected output, with help_screen_rows. show_help must come after open, since
 * it draws into the console that open set up.
 */
#include <fstream>
#include <iterator>
#include <string>

#include "tests/lib/console/console_fixture.h"
#include "tests/script/help_text_rows.h"
#include "tests/support/script_harness.h"

namespace {

// The script's parts, joined by the build: the help and the version it names.
std::string help_source() {
    std::ifstream file(CADRELLE_SCRIPT_PARTS, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

class HelpScreenTest : public ConsoleFixture {
protected:
    void show_help() {
        const SnippetResult result = run_snippet(help_source() + "\nHelpText()");
        ASSERT_TRUE(result.ok) << result.error;
    }
};

TEST_F(HelpScreenTest, FillsTwentyFourRowsInThreeColours) {
    // The cursor position and "old text" set here do not survive: every row is compared whole with
    // the help rows.
    open({.cursor_col = 5, .cursor_line = 20, .attribute = 7});
    screen().write("old text");
    show_help();
    std::vector<std::string> want = help_screen_rows;
    // Resizing to 25 adds a blank last row, which the help leaves empty.
    want.resize(25);
    EXPECT_EQ(rows(), want);
    // The cursor ends at column 0 of row 24, under the 24 help rows.
    EXPECT_EQ(cursor(), std::make_pair(0, 24));
    // Row by row, the colour of the first character.
    const std::pair<int, uint16_t> colours[] = {{1, 15},  {3, 2},  {5, 7},  {8, 7},  {10, 2}, {12, 7},
                                                {13, 7}, {15, 2}, {17, 7}, {20, 7}, {22, 7}, {23, 7}};
    for (auto [line, colour] : colours) {
        // Finds the first non-blank column of each listed row; all of them hold text, so the
        // search finds a column.
        const int col = screen().line_text(line).find_first_not_of(' ');
        EXPECT_EQ(attribute_at(col, line), colour) << "row " << line + 1;
    }
    // After drawing in three colours, the text attribute is back to 7.
    EXPECT_EQ(state().text_attr, 7);
}

TEST_F(HelpScreenTest, WiderScreenKeepsTheLayoutOfEightyColumns) {
    for (int width : {81, 120, 255}) {
        // A taller screen keeps the same rows and cursor, and the rows past the help stay blank.
        open({.width = width, .height = 30});
        show_help();
        std::vector<std::string> want = help_screen_rows;
        want.resize(30);
        EXPECT_EQ(rows(), want) << width;
        EXPECT_EQ(cursor(), std::make_pair(0, 24)) << width;
    }
}

TEST_F(HelpScreenTest, RedirectedOutputBreaksEachScreenRow) {
    open({.redirected = true});
    show_help();
    std::string want;
    for (const std::string& row : help_screen_rows) want += row + "\n";
    // Each screen row, trailing blanks dropped, ends in a line break.
    EXPECT_EQ(console->output(), want);
}

}  // namespace
