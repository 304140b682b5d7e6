// cadrelle.exe in a real console under Wine: Wine's console host, started from a
// pseudo-terminal, draws its screen buffer there with escape sequences, and the
// emulated 80 x 25 terminal shows what a person would see. The screens are those of
// the Linux program's pseudo-terminal tests, with Wine's differences named where
// they are expected.
//
// CADRELLE_WINDOWS_BUILD names the folder of cadrelle.exe; Wine's prefix comes from
// the environment (tests/windows/run_interactive sets both).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "tests/script/help_text_rows.h"
#include "tests/support/entry_screen.h"
#include "tests/support/pty_session.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Wine's start-up, a few seconds on a loaded machine, comes on top of each wait.
constexpr int run_limit_ms = 60000;

// Wine's console host writes the console's default attribute, light grey on black
// (7), as the terminal's own default colours (SGR 0), which the emulated terminal
// reports as -1. Every other attribute reaches the terminal as its colour.
constexpr int console_grey = -1;
constexpr int console_black = -1;

// Keys that reach Wine's console before the program's first key read are not given to
// it as typed: seen, the prompt drawn a second time by the console host and the program
// still waiting. A console on Windows keeps them for the read. So each test lets the
// program reach its first read after the prompt is shown before it types.
constexpr int first_read_settle_ms = 1000;

const char* const movie = "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\n";

class WindowsConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* build = std::getenv("CADRELLE_WINDOWS_BUILD");
        if (build == nullptr) GTEST_SKIP() << "CADRELLE_WINDOWS_BUILD names no Windows build";
        program = (fs::path(build) / "cadrelle.exe").string();
        runner = (fs::path(build) / "cadrelle-run.exe").string();
        TempFolder::write(folder / "movie.srt", movie);
    }

    void start(PtySession& session, const std::vector<std::string>& arguments) {
        std::vector<std::string> command = {wine(), program};
        command.insert(command.end(), arguments.begin(), arguments.end());
        session.start(command, folder.string());
    }

    static std::string wine() {
        for (const char* folder : {"/usr/bin", "/usr/local/bin"}) {
            const fs::path path = fs::path(folder) / "wine";
            if (fs::exists(path)) return path.string();
        }
        return "wine";
    }

    // Pumps until row `line` reads `text`.
    static bool shows(PtySession& session, int line, const std::string& text) {
        return session.pump_until([&] { return session.terminal().row(line) == text; }, run_limit_ms);
    }

    // Pumps until the terminal's pen is back to its default: the console host may pass
    // on the program's last colour change after the program has ended.
    static bool pen_back_to_default(PtySession& session) {
        return session.pump_until([&] { return session.terminal().pen_is_default(); }, run_limit_ms);
    }

    std::string program;
    std::string runner;
    TempFolder scratch;
    const fs::path folder = scratch.path();
};

TEST_F(WindowsConsoleTest, HelpScreen) {
    for (const char* option : {"/?", "-h"}) {
        PtySession session(25, 80);
        start(session, {option, "other", "words"});
        EXPECT_EQ(session.wait(run_limit_ms), 0) << option;
        VirtualTerminal& terminal = session.terminal();
        for (int line = 0; line < 25; ++line) {
            const std::string want = line < 24 ? help_screen_rows[line] : "";
            EXPECT_EQ(terminal.row(line), want) << option << " row " << line + 1;
        }
        // Title bright white, headings green, text light grey, all on black.
        EXPECT_EQ(terminal.foreground(20, 1), 15);
        EXPECT_EQ(terminal.background(20, 1), console_black);
        for (int line : {3, 10, 15}) EXPECT_EQ(terminal.foreground(2, line), 2) << line;
        for (int line : {5, 6, 7, 8, 12, 13, 17, 18, 19, 20, 22, 23}) {
            EXPECT_EQ(terminal.foreground(2, line), console_grey) << line;
            EXPECT_EQ(terminal.foreground(70, line == 22 ? 23 : line), console_grey) << line;
        }
        EXPECT_EQ(terminal.cursor_line(), 24);
        EXPECT_EQ(terminal.cursor_col(), 0);
        EXPECT_TRUE(terminal.cursor_visible());
        EXPECT_TRUE(pen_back_to_default(session));
    }
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(WindowsConsoleTest, TypedCorrectionIsShownAgainAndApplied) {
    PtySession session(25, 80);
    session.terminal().feed("$ ");
    start(session, {"movie.srt", "fix"});
    ASSERT_TRUE(shows(session, 1, fix_prompt_row));
    session.pump(first_read_settle_ms);
    EXPECT_EQ(session.terminal().cursor_line(), 1);
    EXPECT_EQ(session.terminal().cursor_col(), field_col);

    session.send("+0:00:09");
    EXPECT_TRUE(shows(session, 1, fix_prompt + "+0:00:09"));
    session.send("\x7f");  // Backspace
    EXPECT_TRUE(shows(session, 1, fix_prompt + "+0:00:0"));
    session.send("1.500    9\r");  // the seventeenth character does not fit; blanks around are ignored
    EXPECT_EQ(session.wait(run_limit_ms), 0);

    VirtualTerminal& terminal = session.terminal();
    EXPECT_EQ(terminal.row(0), "$");
    expect_entry_shown_again(terminal, 1, "+0:00:01.500", 12, console_grey);
    EXPECT_TRUE(pen_back_to_default(session));
    EXPECT_EQ(TempFolder::read(folder / "Output.srt"), "1\r\n00:00:02,500 --> 00:00:03,500\r\nHello\r\n");
    EXPECT_EQ(TempFolder::read(folder / "movie.srt"), movie);
}

TEST_F(WindowsConsoleTest, RefusedEntryIsToldInGreyOnTheNextLine) {
    PtySession session(25, 80);
    start(session, {"movie.srt", "fix"});
    ASSERT_TRUE(shows(session, 1, fix_prompt_row));
    session.pump(first_read_settle_ms);
    session.send("*0\r");
    EXPECT_EQ(session.wait(run_limit_ms), 1);

    expect_entry_refused(session.terminal(), 1, "*0",
                         "Invalid correction! Enter [+|-]N:NN:NN.NNN, *N.NNNNNNNNN or *N/N.", console_grey);
    EXPECT_FALSE(fs::exists(folder / "Output.srt"));
}

TEST_F(WindowsConsoleTest, Banner) {
    PtySession session(25, 80);
    session.terminal().feed("\x1b[3;1Hprompt$ \r\n");
    start(session, {});
    EXPECT_EQ(session.wait(run_limit_ms), 0);
    VirtualTerminal& terminal = session.terminal();
    EXPECT_EQ(terminal.row(2), "prompt$");
    EXPECT_EQ(terminal.row(3), "");
    EXPECT_EQ(terminal.row(4), "     CADRELLE: A PROGRAM TO JOIN OR CUT SUBTITLE FILES, AND FIX TIMESTAMPS.");
    EXPECT_EQ(terminal.row(5), "");
    EXPECT_EQ(terminal.row(6),
              " Formats: SRT, VTT, ASS/SSA, IDX/SUB. Use: Cadrelle File File|cut|fix. Help: /?");
    EXPECT_EQ(terminal.row(7), "");
    EXPECT_EQ(terminal.foreground(5, 4), 15);
    EXPECT_EQ(terminal.foreground(1, 6), console_grey);
    EXPECT_EQ(terminal.cursor_line(), 8);
    EXPECT_EQ(terminal.cursor_col(), 0);
    EXPECT_TRUE(pen_back_to_default(session));
}

// Wine's console host takes the terminal's cursor to be at the top-left when it starts
// and reaches another line by its absolute row counted from there. Started below a
// shell's lines, the program ends, however it ends, with the cursor at the start of
// the line below its last output, so the shell's next line keeps a row of its own.
TEST_F(WindowsConsoleTest, NextLineAfterTheProgramHasARowOfItsOwn) {
    struct Run {
        const char* name;
        std::vector<std::string> arguments;
        std::string keys;  // typed once the prompt shows
        int status;
        int last_line;     // the last line that holds text, and that text
        std::string last_row;
        int next_line;     // where the cursor ends
    };
    const std::string typed = fix_prompt + "+0:00:01.500";
    const std::string formats = " Formats: SRT, VTT, ASS/SSA, IDX/SUB. Use: Cadrelle File File|cut|fix. Help: /?";
    // Esc reaches the program under Wine's console when another key follows it.
    const Run runs[] = {
        {"banner", {}, "", 0, 7, formats, 9},
        {"version", {"--version"}, "", 0, 4, "cadrelle " CADRELLE_VERSION, 5},
        {"help", {"/?"}, "", 0, 23, help_screen_rows[23], 24},
        {"message", {"missing.srt", "fix"}, "", 1, 4, "The first specified file was not found!", 5},
        {"typed entry", {"movie.srt", "fix"}, "+0:00:01.500\r", 0, 5, typed, 6},
        {"entry argument", {"movie.srt", "fix", "+0:00:01.500"}, "", 0, 3, "$ cadrelle", 4},
        {"Esc", {"movie.srt", "fix"}, "\x1b\x1b", 0, 5, fix_prompt_row, 6},
    };
    for (const Run& run : runs) {
        PtySession session(25, 80);
        session.terminal().feed("\x1b[3;1H$ earlier\r\n$ cadrelle\r\n");
        start(session, run.arguments);
        if (!run.keys.empty()) {
            ASSERT_TRUE(shows(session, 5, fix_prompt_row)) << run.name;
            session.pump(first_read_settle_ms);
            session.send(run.keys);
        }
        EXPECT_EQ(session.wait(run_limit_ms), run.status) << run.name;
        VirtualTerminal& terminal = session.terminal();
        EXPECT_EQ(terminal.cursor_line(), run.next_line) << run.name;
        EXPECT_EQ(terminal.cursor_col(), 0) << run.name;
        terminal.feed("$ next");
        EXPECT_EQ(terminal.row(run.last_line), run.last_row) << run.name;
        EXPECT_EQ(terminal.row(run.next_line), "$ next") << run.name;
        fs::remove(folder / "Output.srt");
    }
}

// The window title and the cursor's shape, set through the console, reach the terminal.
TEST_F(WindowsConsoleTest, TitleAndHiddenCursor) {
    TempFolder::write(folder / "case.lua", "c.bar('Cadrelle') c.cur(0) c.set('x') a.key()");
    PtySession session(25, 80);
    session.start({wine(), runner, "case.lua"}, folder.string());
    ASSERT_TRUE(shows(session, 0, "x"));
    session.pump(first_read_settle_ms);
    EXPECT_EQ(session.terminal().title(), "Cadrelle");
    EXPECT_FALSE(session.terminal().cursor_visible());
    session.send("\r");
    EXPECT_EQ(session.wait(run_limit_ms), 0);
}

// A name with letters outside ASCII, given as UTF-8, is shown as its characters: the
// console's output code page is UTF-8 while the program runs. (Wine's console host
// gives every character one cell, so two-cell characters such as 日本語 do not line up
// on the terminal; the end-to-end table checks their bytes.)
TEST_F(WindowsConsoleTest, MessageNamingAFileInAnotherScript) {
    TempFolder::write(folder / "café é.sub", "s");
    PtySession session(25, 80);
    start(session, {"café é.sub", "fix"});
    ASSERT_TRUE(shows(session, 1, fix_prompt_row));
    session.pump(first_read_settle_ms);
    session.send("+0:00:01.000\r");
    EXPECT_EQ(session.wait(run_limit_ms), 1);
    VirtualTerminal& terminal = session.terminal();
    EXPECT_EQ(terminal.row(1), fix_prompt + "+0:00:01.000");
    EXPECT_EQ(terminal.row(2), "Cannot read café é.idx!");
    EXPECT_EQ(terminal.cursor_line(), 3);
    EXPECT_EQ(terminal.cursor_col(), 0);
}

// The console's own output code page comes back when a program ends: with status 0,
// with status 1, and by Ctrl-C. The probe (output_code_page.exe) runs each program in
// its console and reports the code page before and after; during the run the program
// shows UTF-8.
TEST_F(WindowsConsoleTest, OutputCodePageIsGivenBack) {
    const fs::path probe = fs::path(program).parent_path() / "output_code_page.exe";
    if (!fs::exists(probe)) GTEST_SKIP() << probe << " is not built";
    const auto windows_path = [](const std::string& path) {
        std::string text = "Z:" + path;
        for (char& byte : text) {
            if (byte == '/') byte = '\\';
        }
        return text;
    };
    TempFolder::write(folder / "show.lua", "c.set('café\\n')");
    TempFolder::write(folder / "loop.lua", "c.set('café\\n') while true do end");
    // The status row is not checked after Ctrl-C: Windows and Wine give different ones.
    struct Run {
        std::vector<std::string> command;
        std::string shown;
        bool interrupt;
        std::string status_row;
    };
    const Run runs[] = {
        {{windows_path(runner), "show.lua"}, "café", false, "Exit status: 0"},
        {{windows_path(program), "missing.srt", "fix"}, "The first specified file was not found!", false,
         "Exit status: 1"},
        {{windows_path(runner), "loop.lua"}, "café", true, ""},
    };
    for (const Run& run : runs) {
        PtySession session(25, 80);
        std::vector<std::string> command = {wine(), probe.string()};
        command.insert(command.end(), run.command.begin(), run.command.end());
        session.start(command, folder.string());
        ASSERT_TRUE(shows(session, 1, run.shown)) << run.command[1];
        if (run.interrupt) {
            session.pump(first_read_settle_ms);
            session.send("\x03");
        }
        EXPECT_EQ(session.wait(run_limit_ms), 0);
        VirtualTerminal& terminal = session.terminal();
        const std::string before = terminal.row(0);
        EXPECT_EQ(before.rfind("Output code page: ", 0), 0u) << before;
        EXPECT_NE(before, "Output code page: 65001");
        if (!run.interrupt) {
            EXPECT_EQ(terminal.row(2), run.status_row);
        }
        EXPECT_EQ(terminal.row(3), before) << run.command[1];
    }
}

// Esc empties the field on Linux and on Windows. A lone Esc byte from the terminal does
// not reach the program under Wine's console: a minute later the field still holds its
// text. Kept, disabled, for a Wine that passes it on.
TEST_F(WindowsConsoleTest, DISABLED_EscEmptiesTheField) {
    PtySession session(25, 80);
    start(session, {"movie.srt", "fix"});
    ASSERT_TRUE(shows(session, 1, fix_prompt_row));
    session.pump(first_read_settle_ms);
    session.send("+0:00:09");
    EXPECT_TRUE(shows(session, 1, fix_prompt + "+0:00:09"));
    session.send("\x1b");
    EXPECT_TRUE(shows(session, 1, fix_prompt_row));
    session.send("+0:00:01.5\r");
    EXPECT_EQ(session.wait(run_limit_ms), 0);
    EXPECT_EQ(TempFolder::read(folder / "Output.srt"), "1\r\n00:00:02,500 --> 00:00:03,500\r\nHello\r\n");
}

}  // namespace
