// The program in a pseudo-terminal inside an emulated 80 x 25 terminal: the prompt,
// the entry typed and corrected in its field, the entry shown again in bright green,
// and the file written, or the reason for a refusal in grey on the next line.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/temp_folder.h"
#include "tests/support/pty_session.h"

namespace {

namespace fs = std::filesystem;

const char* const movie = "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n";
// The prompt's row; the blank before the field ends it only once something is typed.
const std::string fix_prompt_row = "Enter a correction as [+|-]N:NN:NN.NNN or *N.NNNNNNNNN:";
const std::string fix_prompt = fix_prompt_row + " ";
constexpr int field_col = 56;  // 0-based: the field begins in column 57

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
    EXPECT_EQ(terminal.row(1), fix_prompt + "+00:00:01.500");
    EXPECT_EQ(terminal.foreground(0, 1), 7);
    for (int col = field_col; col < field_col + 16; ++col) {
        EXPECT_EQ(terminal.foreground(col, 1), 10) << "column " << col + 1;
    }
    EXPECT_EQ(terminal.row(2), "");
    EXPECT_EQ(terminal.cursor_line(), 2);
    EXPECT_EQ(terminal.cursor_col(), 0);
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
    const std::string reason = "Invalid correction! Enter [+|-]N:NN:NN.NNN, *N.NNNNNNNNN or *N/N.";
    EXPECT_EQ(terminal.row(1), fix_prompt + "*0");
    EXPECT_EQ(terminal.foreground(field_col, 1), 10);
    EXPECT_EQ(terminal.row(2), reason);
    for (int col = 0; col < static_cast<int>(reason.size()); ++col) {
        EXPECT_EQ(terminal.foreground(col, 2), 7) << "column " << col + 1;
    }
    EXPECT_EQ(terminal.cursor_line(), 3);
    EXPECT_EQ(terminal.cursor_col(), 0);
    EXPECT_TRUE(terminal.pen_is_default());
    EXPECT_FALSE(fs::exists(folder / "Output.srt"));
}

}  // namespace
