// The programs run in a pseudo-terminal inside an emulated 80 x 25 terminal, and
// with their output redirected to a file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/script/help_text_rows.h"
#include "tests/support/temp_folder.h"
#include "tests/support/pty_session.h"

namespace {

namespace fs = std::filesystem;

// How long the program waits for the answer to its cursor query, and for the rest
// of an escape sequence; what a test allows beyond such a wait on a busy machine.
constexpr auto cursor_query_wait = std::chrono::milliseconds(300);
constexpr auto escape_wait = std::chrono::milliseconds(40);
constexpr auto timing_margin = std::chrono::milliseconds(150);

class TerminalRunTest : public ::testing::Test {
protected:

    // Writes a script for cadrelle-run; the script's parts (the help screen among
    // them) come first.
    std::string script(const std::string& body) {
        const fs::path path = folder / "case.lua";
        std::ofstream(path, std::ios::binary)
            << TempFolder::read(CADRELLE_SCRIPT_PARTS) << "\n" << body << "\n";
        return path.string();
    }

    // Runs the runner on `body` in a terminal of the given size.
    int run_in_terminal(PtySession& session, const std::string& body, const std::string& keys = "") {
        session.start({CADRELLE_RUNNER, script(body)}, folder.string());
        if (!keys.empty()) {
            session.wait_for_key_read();
            session.send(keys);
        }
        return session.wait();
    }

    // Runs `command` with standard output to a file and no input; the file's bytes.
    std::string run_redirected(std::vector<std::string> command, int* status_out = nullptr) {
        const fs::path output = folder / "output";
        const pid_t child = ::fork();
        if (child == 0) {
            if (!std::freopen(output.c_str(), "wb", stdout) || !std::freopen("/dev/null", "rb", stdin)) {
                ::_exit(126);
            }
            ::chdir(folder.c_str());
            std::vector<char*> words;
            for (std::string& word : command) words.push_back(word.data());
            words.push_back(nullptr);
            ::execv(words[0], words.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        if (status_out != nullptr) *status_out = WEXITSTATUS(status);
        return TempFolder::read(output);
    }

    // The terminal is as it was: its own colours, a visible cursor, line input with echo.
    void expect_terminal_restored(PtySession& session) {
        EXPECT_TRUE(session.terminal().pen_is_default());
        EXPECT_TRUE(session.terminal().cursor_visible());
        const termios settings = session.settings();
        EXPECT_TRUE(settings.c_lflag & ICANON);
        EXPECT_TRUE(settings.c_lflag & ECHO);
        EXPECT_TRUE(settings.c_lflag & ISIG);
        EXPECT_TRUE(settings.c_iflag & ICRNL);
    }

    TempFolder scratch;
    const fs::path folder = scratch.path();
};

void expect_help_screen(VirtualTerminal& terminal) {
    for (int line = 0; line < 25; ++line) {
        const std::string want = line < 24 ? help_screen_rows[line] : "";
        EXPECT_EQ(terminal.row(line), want) << "row " << line + 1;
    }
    // Title bright white, headings green, text light grey, all on black.
    EXPECT_EQ(terminal.foreground(20, 1), 15);
    EXPECT_EQ(terminal.background(20, 1), 0);
    for (int line : {3, 10, 15}) EXPECT_EQ(terminal.foreground(2, line), 2) << line;
    for (int line : {5, 6, 7, 8, 12, 13, 17, 18, 19, 20, 22, 23}) {
        EXPECT_EQ(terminal.foreground(2, line), 7) << line;
        EXPECT_EQ(terminal.foreground(70, line == 22 ? 23 : line), 7) << line;
    }
    EXPECT_EQ(terminal.cursor_line(), 24);
    EXPECT_EQ(terminal.cursor_col(), 0);
}

TEST_F(TerminalRunTest, HelpScreen) {
    for (const char* option : {"-h", "/?"}) {
        PtySession session(25, 80);
        session.terminal().feed("a shell prompt$ ");
        session.start({CADRELLE_PROGRAM, option, "other", "words"}, folder.string());
        EXPECT_EQ(session.wait(), 0) << option;
        expect_help_screen(session.terminal());
        expect_terminal_restored(session);
    }
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(TerminalRunTest, HelpScreenOnAWiderTerminalKeepsEightyColumns) {
    PtySession session(25, 120);
    session.start({CADRELLE_PROGRAM, "-h"}, folder.string());
    EXPECT_EQ(session.wait(), 0);
    expect_help_screen(session.terminal());
    expect_terminal_restored(session);
}

TEST_F(TerminalRunTest, Banner) {
    PtySession session(25, 80);
    session.terminal().feed("\x1b[3;1Hprompt$ \r\n");
    session.start({CADRELLE_PROGRAM}, folder.string());
    EXPECT_EQ(session.wait(), 0);
    VirtualTerminal& terminal = session.terminal();
    EXPECT_EQ(terminal.row(2), "prompt$");
    EXPECT_EQ(terminal.row(3), "");
    EXPECT_EQ(terminal.row(4),
              "     CADRELLE: A PROGRAM TO JOIN OR CUT SUBTITLE FILES, AND FIX TIMESTAMPS.");
    EXPECT_EQ(terminal.row(5), "");
    EXPECT_EQ(terminal.row(6),
              " Formats: SRT, VTT, ASS/SSA, IDX/SUB. Use: Cadrelle File File|cut|fix. Help: /?");
    EXPECT_EQ(terminal.row(7), "");
    EXPECT_EQ(terminal.foreground(5, 4), 15);
    EXPECT_EQ(terminal.foreground(1, 6), 7);
    EXPECT_EQ(terminal.cursor_line(), 8);
    EXPECT_EQ(terminal.cursor_col(), 0);
    expect_terminal_restored(session);
}

TEST_F(TerminalRunTest, RedirectedBanner) {
    int status = -1;
    EXPECT_EQ(run_redirected({CADRELLE_PROGRAM}, &status),
              "\n     CADRELLE: A PROGRAM TO JOIN OR CUT SUBTITLE FILES, AND FIX TIMESTAMPS.\n\n"
              " Formats: SRT, VTT, ASS/SSA, IDX/SUB. Use: Cadrelle File File|cut|fix. Help: /?\n\n");
    EXPECT_EQ(status, 0);
}

TEST_F(TerminalRunTest, RedirectedHelpBreaksEachScreenRow) {
    int status = -1;
    const std::string output = run_redirected({CADRELLE_PROGRAM, "-h"}, &status);
    EXPECT_EQ(status, 0);
    // Each row of the screen, and a line break where the screen goes on to the next.
    std::string want;
    for (const std::string& row : help_screen_rows) want += row + "\n";
    EXPECT_EQ(output, want);
}

TEST_F(TerminalRunTest, ScrollingKeepsTheLastLineFree) {
    PtySession session(25, 80);
    EXPECT_EQ(run_in_terminal(session, "for i = 0, 39 do c.set('line ' .. i .. '\\n') end"), 0);
    for (int line = 0; line < 24; ++line) {
        EXPECT_EQ(session.terminal().row(line), "line " + std::to_string(line + 16));
    }
    EXPECT_EQ(session.terminal().row(24), "");
    EXPECT_EQ(session.terminal().cursor_line(), 24);
}

TEST_F(TerminalRunTest, StartsAtTheTerminalsCursor) {
    PtySession session(25, 80);
    session.terminal().feed("\x1b[6;11Hprompt$ ");
    EXPECT_EQ(run_in_terminal(session, "local x, y, w, h = c.pos() c.set(x .. ',' .. y .. ' ' .. w .. 'x' .. h)"), 0);
    EXPECT_EQ(session.terminal().row(5), "          prompt$ 19,6 80x25");
}

// Every step waits on what the program writes, not on a time. The program gives up
// on the answer only once its wait is over, so its text cannot come sooner than the
// wait after the start. How much later is not bounded: on a machine shared with other
// runs no margin tells a slow run from a long wait (a program that never gives up
// fails pump_until).
TEST_F(TerminalRunTest, UnansweredCursorQueryStartsOnTheLastLine) {
    PtySession session(25, 80);
    session.stop_answering();
    session.terminal().feed("\x1b[6;1Hprompt$ ");
    const auto started = std::chrono::steady_clock::now();
    session.start({CADRELLE_RUNNER, script("c.set('text')")}, folder.string());
    EXPECT_TRUE(session.pump_until([&] { return session.answer_dropped(); }));
    EXPECT_TRUE(session.pump_until([&] { return session.terminal().row(23) == "text"; }));
    EXPECT_GE(std::chrono::steady_clock::now() - started, cursor_query_wait);
    EXPECT_EQ(session.wait(), 0);
    // The screen scrolled once to keep the last line free.
    EXPECT_EQ(session.terminal().row(4), "prompt$");
    EXPECT_EQ(session.terminal().row(24), "");
}

TEST_F(TerminalRunTest, LargeTerminalIsClamped) {
    PtySession session(300, 300);
    EXPECT_EQ(run_in_terminal(session, "c.pos(1, 1) local x, y, w, h = c.pos() c.set(w .. 'x' .. h)"), 0);
    EXPECT_EQ(session.terminal().row(0), "255x256");
}

TEST_F(TerminalRunTest, LineEditorReadsTerminalKeys) {
    PtySession session(25, 80);
    const std::string body =
        "c.set('Offset: ') local s = c.get('', 12) c.pos(1, 3) c.set('[' .. s .. ']')";
    // Left arrow and F1 change nothing, DEL is Backspace, Enter ends.
    EXPECT_EQ(run_in_terminal(session, body, "12:34\x1b[D\x1bOP\x7f\x7f\r"), 0);
    EXPECT_EQ(session.terminal().row(0), "Offset: 12:");
    EXPECT_EQ(session.terminal().row(2), "[12:]");
    expect_terminal_restored(session);
}

TEST_F(TerminalRunTest, LoneEscapeActsAtOnce) {
    PtySession session(25, 80);
    session.start({CADRELLE_RUNNER, script("local s = c.get('first', 12) c.pos(1, 3) c.set('[' .. s .. ']')")},
                  folder.string());
    session.wait_for_key_read();
    // Esc empties the line, then Esc on an empty line cancels; each once its wait is over.
    // The margin accepts a wait of up to escape_wait + timing_margin, so a lone Esc
    // acting after 120 ms instead of 40 passes, on purpose: a tighter bound fails on a
    // busy machine. What is checked is that a lone Esc acts with no key after it.
    auto start = std::chrono::steady_clock::now();
    session.send("x\x1b");
    EXPECT_TRUE(session.pump_until([&] { return session.terminal().row(0).empty(); }));
    EXPECT_LT(std::chrono::steady_clock::now() - start, escape_wait + timing_margin);
    start = std::chrono::steady_clock::now();
    session.send("\x1b");
    EXPECT_TRUE(session.pump_until([&] { return session.terminal().row(2) == "[first]"; }));
    EXPECT_LT(std::chrono::steady_clock::now() - start, escape_wait + timing_margin);
    EXPECT_EQ(session.wait(), 0);
}

TEST_F(TerminalRunTest, TextCannotSendEscapes) {
    PtySession session(25, 80);
    EXPECT_EQ(run_in_terminal(session, "c.set('\\27[31mred\\27]0;title\\7 \\128')"), 0);
    EXPECT_EQ(session.terminal().row(0), "←[31mred←]0;title• Ç");
    EXPECT_EQ(session.terminal().foreground(5, 0), 7);
    EXPECT_EQ(session.terminal().title(), "");
}

TEST_F(TerminalRunTest, FailedRunRestoresTheTerminal) {
    PtySession session(25, 80);
    EXPECT_EQ(run_in_terminal(session, "c.cmd(4) c.att(12) c.cur(0) c.set('x') local t = nil; t.x = 1"), 1);
    EXPECT_EQ(session.terminal().row(0), "x");
    expect_terminal_restored(session);
}

TEST_F(TerminalRunTest, SignalWhileWaitingRestoresTheTerminal) {
    for (int signal : {SIGTERM, SIGHUP}) {
        PtySession session(25, 80);
        session.start({CADRELLE_RUNNER, script("c.cmd(4) c.att(12) c.cur(0) c.set('waiting') c.get('', 5)")},
                      folder.string());
        session.wait_for_key_read();
        EXPECT_TRUE(session.pump_until([&] { return session.terminal().row(0) == "waiting"; }));
        EXPECT_FALSE(session.terminal().cursor_visible());
        EXPECT_FALSE(session.settings().c_lflag & ICANON);
        session.kill(signal);
        EXPECT_EQ(session.wait(), 128 + signal);
        expect_terminal_restored(session);
    }
}

// Shell output on rows 9 to 13, some of it under where a message box opens; the
// program starts on row 15.
void feed_shell_output(VirtualTerminal& terminal) {
    terminal.feed("\x1b[9;1H");
    for (int line = 8; line <= 12; ++line) {
        terminal.feed("$ shell output " + std::to_string(line) + " " + std::string(60, '=') + "\r\n");
    }
    terminal.feed("\x1b[15;1H");
}

void expect_shell_output(VirtualTerminal& terminal) {
    for (int line = 8; line <= 12; ++line) {
        EXPECT_EQ(terminal.row(line), "$ shell output " + std::to_string(line) + " " + std::string(60, '='))
            << "row " << line + 1;
    }
}

TEST_F(TerminalRunTest, MessageBoxGivesBackTheScreenFromBeforeTheRun) {
    PtySession session(25, 80);
    feed_shell_output(session.terminal());
    session.start({CADRELLE_RUNNER, script("c.set('program text') c.set(' ' .. a.msg('Saved.', 'Note', 1))")},
                  folder.string());
    session.wait_for_key_read();
    // The box is drawn over the program's own output only.
    VirtualTerminal& terminal = session.terminal();
    EXPECT_EQ(terminal.row(8), "");
    EXPECT_NE(terminal.row(9).find(" Note "), std::string::npos) << terminal.row(9);
    EXPECT_EQ(terminal.row(14), "program text");
    session.send("c");
    EXPECT_EQ(session.wait(), 0);
    expect_shell_output(terminal);
    EXPECT_EQ(terminal.row(14), "program text 2");
    EXPECT_EQ(terminal.cursor_line(), 14);
    EXPECT_EQ(terminal.cursor_col(), 14);
    expect_terminal_restored(session);
}

TEST_F(TerminalRunTest, SignalDuringAMessageBoxLeavesTheMainScreen) {
    PtySession session(25, 80);
    feed_shell_output(session.terminal());
    session.start({CADRELLE_RUNNER, script("c.set('program text') a.msg('Waiting', 'Note')")}, folder.string());
    session.wait_for_key_read();
    EXPECT_EQ(session.terminal().row(8), "");
    session.kill(SIGTERM);
    EXPECT_EQ(session.wait(), 128 + SIGTERM);
    expect_shell_output(session.terminal());
    EXPECT_EQ(session.terminal().row(14), "program text");
    expect_terminal_restored(session);
}

TEST_F(TerminalRunTest, CtrlCIsAKeyWhileReading) {
    PtySession session(25, 80);
    EXPECT_EQ(run_in_terminal(session, "local s = c.get('init', 12) c.set('[' .. s .. ']')", "ab\x03\x03"), 0);
    // The first Ctrl-C empties the field, the second cancels.
    EXPECT_EQ(session.terminal().row(0), "[init]");
}

}  // namespace
