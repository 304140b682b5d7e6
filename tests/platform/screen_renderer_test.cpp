/*
 * Checks ScreenRenderer by rendering a CellScreen model to escape-sequence bytes, feeding them to
 * a VirtualTerminal emulator and comparing the emulator's rows, colours and cursor with the model.
 * The fixture's render() does both steps, so the terminal sees every byte the renderer sends. The
 * tests cover sending only what changed, scrolling the terminal rather than redrawing, leaving
 * unknown cells alone, and switching to and from the alternate screen. They also cover the cursor
 * shape, title and finish, UTF-8 cells, and ASCII-only output.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/screen_renderer.h"
#include "platform/terminal_glyphs.h"
#include "tests/support/virtual_terminal.h"

namespace {

// The model, renderer and terminal share one size, so a cell's column and line mean the same in
// all three.
constexpr int width = 80;
constexpr int height = 25;

// A model screen drawn by the renderer on an emulated terminal of the same size.
class RendererTest : public ::testing::Test {
protected:
    RendererTest() : model(width, height, 7, true), renderer(width, height, width, height, true) {}

    // Renders and returns the bytes sent.
    std::string render() {
        std::string out;
        renderer.render(model, out);
        terminal.feed(out);
        return out;
    }

    // Every known cell of the model is on the terminal, in its colours.
    void expect_terminal_shows_model() {
        for (int line = 0; line < height; ++line) {
            std::string want;
            for (int col = 0; col < width; ++col) {
                append_cell(want, model.cell(col, line), true);
                // The emulator keeps a wide character's colours in its left half.
                if (model.cell(col, line).glyph == CellScreen::Glyph::wide_right) continue;
                // The attribute's low four bits are the foreground and the next four the
                // background; for example 0x1e gives foreground 14 on background 1.
                const uint16_t attribute = model.cell(col, line).attribute;
                EXPECT_EQ(terminal.foreground(col, line), attribute & 15) << col << "," << line;
                EXPECT_EQ(terminal.background(col, line), (attribute >> 4) & 15)
                    << col << "," << line;
            }
            // terminal.row returns a line without its trailing blanks, as the empty rows in other
            // tests show, so the expected text is cut to match.
            want.erase(want.find_last_not_of(' ') + 1);
            EXPECT_EQ(terminal.row(line), want) << "line " << line;
        }
        EXPECT_EQ(terminal.cursor_col(), model.cursor_col());
        EXPECT_EQ(terminal.cursor_line(), model.cursor_line());
    }

    CellScreen model;
    ScreenRenderer renderer;
    VirtualTerminal terminal{height, width};
};

TEST_F(RendererTest, DrawsTextInItsColours) {
    model.set_cursor(0, 3);
    model.write("plain text ");
    // Steps of 17 give 0x00, 0x11 … 0xff: 16 attributes whose foreground and background are the
    // same colour number.
    for (uint16_t attribute = 0; attribute < 256; attribute += 17) {
        model.set_attribute(attribute);
        model.write("ab");
    }
    model.set_attribute(0x1e);
    model.write("\nyellow on blue\n\tafter a tab");
    // The cursor is moved away from the text end, so the check sees the model's cursor rather than
    // where the last write left it.
    model.set_cursor(40, 20);
    render();
    expect_terminal_shows_model();
    EXPECT_TRUE(terminal.cursor_visible());
}

TEST_F(RendererTest, SendsOnlyWhatChanged) {
    // Three full lines are drawn once; a second render with nothing changed sends no bytes.
    model.write(std::string(80 * 3, 'x'));
    render();
    EXPECT_EQ(render(), "");

    CellScreen::Cell cell = model.cell(10, 1);
    cell.attribute = 10;
    model.set_cell(10, 1, cell);
    const std::string painted = render();
    // Only one cell's attribute changed, so a short output shows the renderer sends that cell and
    // not the whole line or screen.
    EXPECT_LT(painted.size(), 30u) << painted;
    expect_terminal_shows_model();

    // The same text written again changes nothing.
    model.set_cursor(0, 0);
    model.write(std::string(10, 'x'));
    const std::string moved = render();
    // The cells already hold the same 'x's, so at most a cursor move is sent.
    EXPECT_EQ(moved.find('x'), std::string::npos) << moved;
    expect_terminal_shows_model();
}

TEST_F(RendererTest, ScrollsWithTheTerminal) {
    for (int line = 0; line < height - 1; ++line) {
        // The last line gets no newline, so the model itself never scrolls before the scroll under
        // test.
        model.write("line " + std::to_string(line) + (line + 2 < height ? "\n" : ""));
    }
    render();
    std::string out;
    renderer.scroll_up(0, height - 1, 1, 0x20, out);
    model.scroll(0, 1, width - 1, height - 1, 0, 0, ' ', 0x20);
    terminal.feed(out);
    EXPECT_LT(out.size(), 30u) << out;
    EXPECT_EQ(terminal.row(0), "line 1");
    // The uncovered bottom line takes background 2 from the fill attribute 0x20.
    EXPECT_EQ(terminal.background(5, height - 1), 2);
    model.write("more");
    // The render after a scroll must find the terminal already matching the model and fix only
    // what "more" changed.
    render();
    expect_terminal_shows_model();
}

TEST_F(RendererTest, ScrollsPartOfTheTerminal) {
    for (int line = 0; line < height; ++line) {
        model.set_cursor(0, line);
        model.write("line " + std::to_string(line));
    }
    render();
    std::string out;
    renderer.scroll_up(5, 10, 2, 7, out);
    model.scroll(0, 7, width - 1, 10, 0, 5, ' ', 7);
    terminal.feed(out);
    model.set_cursor(3, 3);
    render();
    expect_terminal_shows_model();
    EXPECT_EQ(terminal.row(5), "line 7");
    EXPECT_EQ(terminal.row(9), "");
    EXPECT_EQ(terminal.row(11), "line 11");
}

TEST_F(RendererTest, TextBytesNeverReachTheTerminalAsControls) {
    using namespace std::string_literals;
    // Escape, bell, NUL, high bytes and DEL are written as text. Each must appear as a printable
    // glyph, so the escape neither turns text red (column 6 keeps foreground 7) nor sets a title.
    model.write("esc:\x1b[31m bell:\x07 nul:\0 high:\x80\x82\xe9\xff del:\x7f"s);
    model.set_cursor(0, 1);
    render();
    EXPECT_EQ(terminal.row(0), "esc:←[31m bell:• nul:  high:ÇéΘ\u00a0 del:⌂");
    EXPECT_EQ(terminal.foreground(6, 0), 7);
    EXPECT_EQ(terminal.title(), "");
    expect_terminal_shows_model();
}

TEST_F(RendererTest, LeavesUnknownCellsAlone) {
    // Text placed on the terminal before this renderer's first render. A model built with false
    // has only the cells written to it known, so the renderer touches row 6 and leaves row 4 as it
    // was.
    terminal.feed("\x1b[5;1Hwritten before");
    CellScreen unknown(width, height, 7, false);
    ScreenRenderer fresh(width, height, width, height, true);
    unknown.set_cursor(0, 6);
    unknown.write("new");
    std::string out;
    fresh.render(unknown, out);
    terminal.feed(out);
    EXPECT_EQ(terminal.row(4), "written before");
    EXPECT_EQ(terminal.row(6), "new");
}

TEST_F(RendererTest, AlternateScreenGivesTheMainScreenBack) {
    terminal.feed("\x1b[3;1Hshell output before the run");
    CellScreen known(width, height, 7, false);
    ScreenRenderer fresh(width, height, width, height, true);
    std::string out;
    known.set_cursor(0, 5);
    known.set_attribute(0x0a);
    known.write("program text");
    fresh.render(known, out);
    terminal.feed(out);
    // The renderer does not keep the model from before the dialog; the copy lets the test put it
    // back after leave_alternate.
    const CellScreen main = known;

    // The alternate screen shows the known cells only, under the dialog.
    out.clear();
    fresh.enter_alternate(out);
    EXPECT_TRUE(fresh.on_alternate());
    known.set_cursor(2, 5);
    known.set_attribute(0x1f);
    known.write("DIALOG");
    fresh.render(known, out);
    terminal.feed(out);
    // The alternate screen is blank apart from the model's known cells, so the shell line on row 2
    // is not shown there.
    EXPECT_EQ(terminal.row(2), "");
    EXPECT_EQ(terminal.row(5), "prDIALOGtext");
    EXPECT_EQ(terminal.foreground(0, 5), 10);

    // Back on the main screen with the model as before the dialog.
    out.clear();
    known = main;
    fresh.leave_alternate(out);
    EXPECT_FALSE(fresh.on_alternate());
    fresh.render(known, out);
    terminal.feed(out);
    // Leaving the alternate screen brings back the terminal's own row 2, and the render redraws
    // the model's row 5 with its cursor after the 12 characters of "program text".
    EXPECT_EQ(terminal.row(2), "shell output before the run");
    EXPECT_EQ(terminal.row(5), "program text");
    EXPECT_EQ(terminal.foreground(4, 5), 10);
    EXPECT_EQ(terminal.cursor_col(), 12);
    EXPECT_EQ(terminal.cursor_line(), 5);

    // Later output is drawn where and how the model says, though the terminal's switch
    // back moved its cursor and pen to where they were before the dialog.
    out.clear();
    known.set_attribute(0x1f);
    known.write(" more");
    known.set_cursor(0, 7);
    fresh.render(known, out);
    terminal.feed(out);
    EXPECT_EQ(terminal.row(5), "program text more");
    // Attribute 0x1f is drawn as foreground 15 on background 1, not in the pen the terminal
    // restored.
    EXPECT_EQ(terminal.foreground(14, 5), 15);
    EXPECT_EQ(terminal.background(14, 5), 1);
    EXPECT_EQ(terminal.cursor_line(), 7);
    EXPECT_EQ(terminal.cursor_col(), 0);
}

TEST_F(RendererTest, CursorShapeTitleAndFinish) {
    // Cursor shape 1 with false hides the cursor.
    renderer.set_cursor_shape(1, false);
    std::string out;
    // The title holds an escape and a bell; they are shown as glyphs, so the embedded sequence can
    // neither end the title nor set another one.
    renderer.set_title("name\x1b]0;evil\x07", out);
    terminal.feed(out);
    model.set_attribute(0x4f);
    model.write("x");
    render();
    EXPECT_FALSE(terminal.cursor_visible());
    EXPECT_EQ(terminal.title(), "name←]0;evil•");
    EXPECT_FALSE(terminal.pen_is_default());
    out.clear();
    // finish shows the cursor again and puts the pen back to the terminal's default.
    renderer.finish(out);
    terminal.feed(out);
    EXPECT_TRUE(terminal.cursor_visible());
    EXPECT_TRUE(terminal.pen_is_default());
}

TEST_F(RendererTest, DrawsUtf8CharactersInTheirCells) {
    model.set_utf8(true);
    const std::string nihongo = "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e";  // 日本語
    model.set_cursor(0, 2);
    // The line mixes a precomposed É, an e with a combining accent in one cell, a lone 0xe9 byte
    // that is not UTF-8 and shows as a glyph, and wide characters.
    model.write("Cannot read \xc3\x89pisode 1.sub! e\xcc\x81 caf\xe9 " + nihongo + ".srt");
    model.set_cursor(77, 3);
    model.set_attribute(0x1e);
    model.write(nihongo + "x");  // the last column cannot hold the second
    render();
    EXPECT_EQ(terminal.row(2), "Cannot read Épisode 1.sub! e\u0301 cafΘ 日本語.srt");
    EXPECT_EQ(terminal.row(4), "本語x");
    expect_terminal_shows_model();

    // Halves of wide characters written over, in the model's order and in one render.
    model.set_cursor(35, 2);  // the right half of 日
    // The left half of 日 at column 34 is blanked, giving two blanks before "a".
    model.write("a");
    model.set_cursor(0, 4);
    model.write("b" + nihongo.substr(0, 3));  // over the left half of 本, then the right half
    render();
    EXPECT_EQ(terminal.row(2), "Cannot read Épisode 1.sub! e\u0301 cafΘ  a本語.srt");
    EXPECT_EQ(terminal.row(4), "b日 x");
    expect_terminal_shows_model();
    // One render carried every change; nothing is left to send.
    EXPECT_EQ(render(), "");

    std::string out;
    // The title is sent as UTF-8, with its trailing escape made printable.
    renderer.set_title(nihongo + "\x1b", out);
    terminal.feed(out);
    EXPECT_EQ(terminal.title(), "日本語←");
}

TEST_F(RendererTest, WithoutUtf8OnlyAsciiIsSent) {
    // This renderer is built with false in place of true and sends only ASCII bytes, showing \x01
    // and \xe9 as '?'.
    ScreenRenderer ascii(width, height, width, height, false);
    model.write("a\x01\xe9z");
    std::string out;
    ascii.render(model, out);
    for (char byte : out) EXPECT_LT(static_cast<unsigned char>(byte), 128u);
    terminal.feed(out);
    EXPECT_EQ(terminal.row(0), "a??z");
}

}  // namespace
