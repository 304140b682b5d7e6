/*
 * Runs the f.dlg file dialog from scripts on a 60-column in-memory console, with keys queued in
 * advance. WatchedConsole notes each screen as a key is read, so a test can see what the dialog
 * showed before that key acted. pick runs f.dlg with a two-type filter and a two-line note, and
 * returns the count and the named global's first fields. Tests cover moving, marking, folders,
 * type switching, cancelling, putting the screen back and argument checks.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/memory_console.h"
#include "tests/support/temp_folder.h"
#include "tests/support/script_harness.h"

namespace {

// Arrow, Page Down and End codes, which keys() queues after the prefix 224.
constexpr int up = 72, down = 80, page_down = 81, end = 79;
constexpr int enter = 13, escape = 27, backspace = 8, tab = 9, space = 32;

// An in-memory console that notes the screen each time a key is read.
class WatchedConsole final : public MemoryConsole {
public:
    explicit WatchedConsole(int height = 25, bool utf8 = false)
        : MemoryConsole(Options{.width = 60, .height = height, .utf8 = utf8}) {}

    std::vector<std::vector<std::string>> screens;
    std::optional<CellScreen> last_screen;

    void keys(std::initializer_list<int> codes) {
        for (int code : codes) {
            // Only these four codes get the prefix, so each of them costs two key reads and every
            // other code one.
            if (code == up || code == down || code == page_down || code == end) {
                add_keys({224, code});
            } else {
                add_keys({code});
            }
        }
    }

    int read_key() override {
        std::vector<std::string> lines;
        for (int line = 0; line < screen().height(); ++line) lines.push_back(trimmed(screen().line_text(line)));
        screens.push_back(std::move(lines));
        // last_screen keeps the full cells, attributes included, as the screen stood when this key
        // was read, while screens keeps only trimmed text.
        last_screen = screen();
        return MemoryConsole::read_key();
    }

    std::vector<std::string> all_lines() const {
        std::vector<std::string> lines;
        // Trailing blanks are kept here, unlike in screens, so a restored screen can be compared
        // exactly.
        for (int line = 0; line < screen().height(); ++line) lines.push_back(screen().line_text(line));
        return lines;
    }

    static std::string trimmed(std::string text) {
        text.erase(text.find_last_not_of(' ') + 1);
        return text;
    }
};

// A folder of subtitles: a.srt, b.srt, c.txt, .hidden.srt and the folder Sub
// holding inner.srt; the picker starts in it.
class FileDialog : public ::testing::Test {
protected:
    FileDialog() {
        for (const char* name : {"a.srt", "b.srt", "c.txt", ".hidden.srt"}) TempFolder::write(name, "x");
        std::filesystem::create_directory("Sub");
        TempFolder::write("Sub/inner.srt", "x");
        folder_text = folder.path().string() + "/";
    }

    // Runs f.dlg with the keys and gives its result, then the global's fields 0 to 3.
    std::string pick(std::initializer_list<int> codes, const char* lines = "2") {
        console.keys(codes);
        // Choice is set first so a cancel shows the global unchanged; lines goes into the source
        // as text, so "0" or "2" is a number.
        return snippets.eval(std::string("Choice = 'untouched'\n") +
                    "local n = f.dlg('Pick subtitles', 'Subtitles|*.srt|All files|*.*', 'First note line\\n"
                    "second', " + lines + ", 'Choice')\n"
                    "if n == nil then return 'nil', Choice end\n"
                    "return n, Choice[0], Choice[1], Choice[2], Choice[3]");
    }

    TempFolder folder;
    std::string folder_text;
    WatchedConsole console;
    Snippets snippets{console};
};

TEST_F(FileDialog, ShowsTitleFoldersFirstFilesOfTheTypeAndTheNote) {
    pick({escape});
    // Escape is the first key read, so one screen was noted.
    ASSERT_EQ(console.screens.size(), 1u);
    const std::vector<std::string>& shown = console.screens[0];
    EXPECT_EQ(shown[0], " Pick subtitles");
    EXPECT_NE(shown[1].find(folder_text), std::string::npos);
    EXPECT_NE(shown[1].find("[Subtitles]"), std::string::npos);
    // The list starts with ".." and folders; c.txt fails the first type, and .hidden.srt is not
    // listed although it ends in .srt.
    EXPECT_EQ(shown[2], "   ../");
    EXPECT_EQ(shown[3], "   Sub/");
    EXPECT_EQ(shown[4], "   a.srt");
    EXPECT_EQ(shown[5], "   b.srt");
    EXPECT_EQ(shown[6], "");
    EXPECT_EQ(shown[22], "First note line");
    EXPECT_EQ(shown[23], "second");
    EXPECT_NE(shown[24].find("Esc"), std::string::npos);
}

TEST_F(FileDialog, OneFile) {
    // The highlight starts on ".."; three downs pass Sub/ and a.srt to b.srt, and field 0 holds
    // the folder.
    EXPECT_EQ(pick({down, down, down, enter}), "1, " + folder_text + ", b.srt, nil, nil");
}

TEST_F(FileDialog, SeveralMarkedFiles) {
    // Space marks a.srt and moves down, so the second Space marks b.srt.
    EXPECT_EQ(pick({down, down, space, space, enter}), "2, " + folder_text + ", a.srt, b.srt, nil");
    // Marks show while they are made; a folder cannot be marked.
    EXPECT_EQ(console.screens[5][4], " * a.srt");  // read before the second Space
    // Space on Sub/ marks nothing; End goes to b.srt, which alone is chosen.
    EXPECT_EQ(pick({down, space, end, space, enter}), "1, " + folder_text + ", b.srt, nil, nil");
}

TEST_F(FileDialog, FolderChangeAndBackspace) {
    // Inside Sub the list is ".." then inner.srt, and the folder in the result ends with "Sub/".
    EXPECT_EQ(pick({down, enter, down, enter}), "1, " + folder_text + "Sub/, inner.srt, nil, nil");
    // Backspace goes up with the folder it left highlighted; ".." goes up too.
    EXPECT_EQ(pick({down, enter, backspace, down, enter}), "1, " + folder_text + ", a.srt, nil, nil");
    // Enter on ".." inside Sub goes up, and Page Down reaches the last entry, b.srt.
    EXPECT_EQ(pick({down, enter, enter, page_down, enter}), "1, " + folder_text + ", b.srt, nil, nil");
}

TEST_F(FileDialog, FunctionKeysDoNothing) {
    // 0 then 59 and 0 then 68 move nothing, so the three downs still reach b.srt.
    EXPECT_EQ(pick({0, 59, down, 0, 68, down, down, enter}), "1, " + folder_text + ", b.srt, nil, nil");
}

TEST_F(FileDialog, Utf8NamesFillTheirCells) {
    const std::string nihongo = "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e.srt";  // 日本語.srt
    TempFolder::write(nihongo, "x");
    TempFolder::write("\xc3\x89pisode 1.srt", "x");
    WatchedConsole utf8_console(25, true);
    utf8_console.keys({down, down, down, enter});  // past "..", Sub/ and the first
    EXPECT_EQ(Snippets(utf8_console).eval("local n = f.dlg('t', 'S|*.srt', '', 0, 'C') return n, C[1]"),
              "1, " + nihongo);
    const std::vector<std::string>& shown = utf8_console.screens.back();
    EXPECT_EQ(shown[4], "   \xc3\x89pisode 1.srt");
    EXPECT_EQ(shown[5], "   " + nihongo);
    const CellScreen& screen = *utf8_console.last_screen;
    EXPECT_EQ(screen.cell(59, 5).attribute, 0x70);  // the highlight fills the row's 60 cells
    EXPECT_EQ(screen.cell(0, 6).attribute, 0x07);
}

TEST_F(FileDialog, TabOffersTheNextType) {
    // Tab switches to All files, whose last entry is c.txt.
    EXPECT_EQ(pick({tab, end, enter}), "1, " + folder_text + ", c.txt, nil, nil");
    EXPECT_NE(console.screens[1][1].find("[All files]"), std::string::npos);
    // A second Tab comes back to Subtitles, where End reaches b.srt.
    EXPECT_EQ(pick({tab, tab, end, enter}), "1, " + folder_text + ", b.srt, nil, nil");
}

TEST_F(FileDialog, CancelLeavesTheGlobalAlone) {
    EXPECT_EQ(pick({down, space, escape}), "nil, untouched");
    EXPECT_EQ(pick({}), "nil, untouched");  // no keys left reads as Esc
    EXPECT_EQ(pick({3}), "nil, untouched");  // Ctrl-C
}

TEST_F(FileDialog, PutsTheScreenBack) {
    console.set_attribute(0x1E);
    // Text, a coloured corner cell, a cursor and an attribute unlike the dialog's are set up, so
    // each must be put back after it closes.
    console.write_console("before the dialog\r\n\tsecond line");
    console.screen().set_cell(59, 24, {'z', 0x2A, true});
    console.set_cursor(7, 3);
    console.set_attribute(0x0C);
    std::vector<std::string> before = console.all_lines();
    CellScreen::Cell corner = console.screen().cell(59, 24);
    CellScreen::Cell first = console.screen().cell(0, 0);
    pick({down, down, enter});
    EXPECT_EQ(console.all_lines(), before);
    EXPECT_EQ(console.screen().cell(59, 24), corner);
    EXPECT_EQ(console.screen().cell(0, 0), first);
    EXPECT_EQ(console.screen().cursor_col(), 7);
    EXPECT_EQ(console.screen().cursor_line(), 3);
    EXPECT_EQ(console.screen().attribute(), 0x0C);
    // Every overlay the dialog opened is closed again.
    EXPECT_EQ(console.overlays_open(), 0u);
}

TEST_F(FileDialog, NoteRowsAndLimits) {
    // No note rows: the list reaches the help line; the note is still required.
    pick({escape}, "0");
    EXPECT_EQ(console.screens.back()[23], "");
    EXPECT_FALSE(snippets.run("return f.dlg('t', '*|*', 0)").ok);
    EXPECT_FALSE(snippets.run("return f.dlg('t', '*|*', '', nil, 'x')").ok);
    EXPECT_EQ(console.keys_left(), 0u);

    // The note is cut at 1024 characters.
    WatchedConsole tall(1030);
    tall.keys({escape});
    Snippets(tall).eval("return f.dlg('t', '', strrep('\\n', 1022) .. 'ABC', 1024, 'x')");
    EXPECT_EQ(tall.screens[0][1027], "AB");
}

TEST_F(FileDialog, NameIsReadAfterTheChoice) {
    console.keys({down, down, enter});
    // Without a name the call fails only after the keys are read, leaving none.
    EXPECT_FALSE(snippets.run("return f.dlg('t', 'S|*.srt', '', 0)").ok);
    EXPECT_EQ(console.keys_left(), 0u);
    console.keys({down, down, enter});
    // The number 7 as name is used as the string key '7' in _ENV.
    EXPECT_EQ(snippets.eval("return f.dlg('t', 'S|*.srt', '', 0, 7), _ENV['7'][1]"), "1, a.srt");
}

TEST(FileDialogWithoutScreen, GivesNil) {
    MemoryConsole redirected(MemoryConsole::Options{.redirected = true});
    // With output redirected, f.dlg returns nil and x is left unset.
    EXPECT_EQ(Snippets(redirected).eval("return f.dlg('t', '', '', 0, 'x'), x"), "nil, nil");
}

}  // namespace
