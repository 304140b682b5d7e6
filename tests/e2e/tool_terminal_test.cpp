// The program in a pseudo-terminal inside an emulated 80 x 25 terminal: the prompt,
// the entry typed and corrected in its field, the entry shown again in bright green,
// and the file written, or the reason for a refusal in grey on the next line.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/entry_screen.h"
#include "tests/support/pty_session.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

const char* const movie = "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n";
constexpr int grey = 7;

class ToolTerminalTest : public ::testing::Test {
protected:
    void SetUp() override { TempFolder::write(folder / "movie.srt", movie); }

    TempFolder scratch;
    const fs::path folder = scratch.path();
};

TEST_F(ToolTerminalTest, TypedCorrectionIsShownAgainAndApplied) {
    PtySession session(25, 80);
    session.terminal().feed("$ ");
    session.start({CADRELLE_PROGRAM, "movie.srt", "fix"}, folder.string());
    session.wait_for_key_read();
    EXPECT_EQ(session.terminal().row(1), fix_prompt_row);
    EXPECT_EQ(session.terminal().cursor_col(), field_col);

    // Each step waits until the screen shows it, so a slow machine cannot race it.
    auto shows = [&](const std::string& row) {
        return session.pump_until([&] { return session.terminal().row(1) == row; });
    };
    session.send("+0:00:09");
    EXPECT_TRUE(shows(fix_prompt + "+0:00:09"));
    session.send("\x7f");  // Backspace
    EXPECT_TRUE(shows(fix_prompt + "+0:00:0"));
    session.send("99");
    EXPECT_TRUE(shows(fix_prompt + "+0:00:099"));
    session.send("\x1b");  // Esc empties the field
    EXPECT_TRUE(shows(fix_prompt_row));
    session.send("+00:00:01.500   9\r");  // the seventeenth character does not fit
    EXPECT_EQ(session.wait(), 0);

    VirtualTerminal& terminal = session.terminal();
    EXPECT_EQ(terminal.row(0), "$");
    expect_entry_shown_again(terminal, 1, "+00:00:01.500", 16, grey);  // the whole field is painted
    EXPECT_TRUE(terminal.pen_is_default());
    EXPECT_EQ(TempFolder::read(folder / "Output.srt"), "1\r\n00:00:02,500 --> 00:00:03,500\r\nHello\r\n");
    EXPECT_EQ(TempFolder::read(folder / "movie.srt"), movie);
}

TEST_F(ToolTerminalTest, AltKeyLeavesTheEntryAlone) {
    PtySession session(25, 80);
    session.start({CADRELLE_PROGRAM, "movie.srt", "fix"}, folder.string());
    session.wait_for_key_read();
    auto shows = [&](const std::string& row) {
        return session.pump_until([&] { return session.terminal().row(1) == row; });
    };
    session.send("+0:00:01.500");
    EXPECT_TRUE(shows(fix_prompt + "+0:00:01.500"));
    session.send("\x1bx");  // Alt+X: Esc and the letter in one burst
    session.pump(200);
    EXPECT_EQ(session.terminal().row(1), fix_prompt + "+0:00:01.500");
    session.send("\r");
    EXPECT_EQ(session.wait(), 0);
    EXPECT_EQ(TempFolder::read(folder / "Output.srt"), "1\r\n00:00:02,500 --> 00:00:03,500\r\nHello\r\n");
}

TEST_F(ToolTerminalTest, FunctionKeysLeaveTheEntryAlone) {
    PtySession session(25, 80);
    session.start({CADRELLE_PROGRAM, "movie.srt", "fix"}, folder.string());
    session.wait_for_key_read();
    session.send("+0:00\x1bOP:01.500\x1b[21~");  // F1 and F10 among the characters
    EXPECT_TRUE(session.pump_until([&] { return session.terminal().row(1) == fix_prompt + "+0:00:01.500"; }));
    session.send("\r");
    EXPECT_EQ(session.wait(), 0);
    EXPECT_EQ(TempFolder::read(folder / "Output.srt"), "1\r\n00:00:02,500 --> 00:00:03,500\r\nHello\r\n");
}

// Names in any script are drawn as their characters, a wide one in two cells, and
// what follows them lands where it belongs, across the line's end too.
TEST_F(ToolTerminalTest, NamesAreDrawnAsTheirCharacters) {
    struct Case {
        std::string input;    // a folder, which cannot be read as a file
        std::string command;  // second argument
        std::string entry;
        std::string name;     // the name the reason gives
        std::vector<std::pair<int, std::string>> cells;  // on the reason's line
    };
    const std::string nihongo = "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e";  // 日本語
    const std::string long_name = std::string(67, 'a') + nihongo + ".srt";
    const Case cases[] = {
        {"\xc3\x89pisode 1.sub", "cut", "00:00:00.500\r", "\xc3\x89pisode 1.sub",
         {{12, "\xc3\x89"}, {13, "p"}, {19, " "}, {20, "1"}, {25, "!"}}},
        {nihongo + ".srt", "fix", "+0:00:01.000\r", nihongo + ".srt",
         {{12, "\xe6\x97\xa5"}, {13, ""}, {14, "\xe6\x9c\xac"}, {16, "\xe8\xaa\x9e"}, {18, "."}, {22, "!"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::create_directory(folder / c.input);
        const std::string first = c.command == "cut" ? "\xc3\x89pisode 1.idx" : c.input;
        if (c.command == "cut") TempFolder::write(folder / first, "id: en, index: 0\ntimestamp: 00:00:01:000, filepos: 000000000\n");
        PtySession session(25, 80);
        session.start({CADRELLE_PROGRAM, first, c.command}, folder.string());
        session.wait_for_key_read();
        session.send(c.entry);
        EXPECT_EQ(session.wait(), 1);
        VirtualTerminal& terminal = session.terminal();
        EXPECT_EQ(terminal.row(2), "Cannot read " + c.name + "!");
        for (const auto& [col, text] : c.cells) EXPECT_EQ(terminal.text_at(col, 2), text) << "column " << col;
        EXPECT_EQ(terminal.foreground(12, 2), grey);
        EXPECT_EQ(terminal.cursor_line(), 3);
        EXPECT_EQ(terminal.cursor_col(), 0);
    }

    // A wide character the last column cannot hold begins the next line.
    fs::create_directory(folder / long_name);
    PtySession session(25, 80);
    session.start({CADRELLE_PROGRAM, long_name, "fix"}, folder.string());
    session.wait_for_key_read();
    session.send("+0:00:01.000\r");
    EXPECT_EQ(session.wait(), 1);
    VirtualTerminal& terminal = session.terminal();
    EXPECT_EQ(terminal.row(2), "Cannot read " + std::string(67, 'a'));
    EXPECT_EQ(terminal.row(3), nihongo + ".srt!");
    EXPECT_EQ(terminal.text_at(0, 3), "\xe6\x97\xa5");
    EXPECT_EQ(terminal.cursor_line(), 4);
    EXPECT_EQ(terminal.cursor_col(), 0);
}

TEST_F(ToolTerminalTest, EmptyEntryEndsTheRun) {
    PtySession session(25, 80);
    session.start({CADRELLE_PROGRAM, "movie.srt", "cut"}, folder.string());
    session.wait_for_key_read();
    EXPECT_EQ(session.terminal().row(1), "To join or cut files, enter the offset as NN:NN:NN.NNN:");
    session.send("\r");
    EXPECT_EQ(session.wait(), 0);
    EXPECT_FALSE(fs::exists(folder / "Output_1.srt"));
    EXPECT_FALSE(fs::exists(folder / "Output_2.srt"));
}

TEST_F(ToolTerminalTest, RefusedEntryIsToldInGreyOnTheNextLine) {
    PtySession session(25, 80);
    session.start({CADRELLE_PROGRAM, "movie.srt", "fix"}, folder.string());
    session.wait_for_key_read();
    session.send("*0\r");
    EXPECT_EQ(session.wait(), 1);

    VirtualTerminal& terminal = session.terminal();
    expect_entry_refused(terminal, 1, "*0", "Invalid correction! Enter [+|-]N:NN:NN.NNN, *N.NNNNNNNNN or *N/N.",
                         grey);
    EXPECT_TRUE(terminal.pen_is_default());
    EXPECT_FALSE(fs::exists(folder / "Output.srt"));
}

}  // namespace
