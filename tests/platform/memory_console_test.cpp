/*
 * Checks that MemoryConsole overlays give back the screen they cover. After a begin_overlay,
 * writes, attribute changes, scrolls and cursor moves are undone by the matching end_overlay, and
 * nested overlays end in reverse order. A redirected console opens no overlay and sends text
 * straight to its output.
 */
#include <gtest/gtest.h>

#include "platform/memory_console.h"

namespace {

// Every cell, the cursor and the attribute are as in `want`.
void expect_same_screen(const CellScreen& got, const CellScreen& want) {
    // Loops run over want's size; got is assumed to be just as large.
    for (int line = 0; line < want.height(); ++line) {
        for (int col = 0; col < want.width(); ++col) {
            EXPECT_EQ(got.cell(col, line), want.cell(col, line)) << col << "," << line;
        }
    }
    EXPECT_EQ(got.cursor_col(), want.cursor_col());
    EXPECT_EQ(got.cursor_line(), want.cursor_line());
    EXPECT_EQ(got.attribute(), want.attribute());
}

TEST(MemoryConsoleOverlay, NestedOverlaysGiveBackTheirScreens) {
    MemoryConsole console({.width = 20, .height = 5});
    console.set_attribute(0x1e);
    console.write_console("under\r\nthe dialogs");
    // A painted attribute with no text checks that the restore covers attributes as well as
    // characters.
    console.paint_cell(19, 4, 0x4f);
    const CellScreen before = console.screen();

    console.begin_overlay();
    console.set_cursor(2, 1);
    console.set_attribute(0x70);
    console.write_console("OUTER BOX");
    const CellScreen outer = console.screen();

    console.begin_overlay();
    // The inner overlay scrolls and writes over the outer one's text, so ending it must undo both
    // before the outer screen can match.
    console.scroll(0, 1, 19, 4, 0, 0, '#', 0x0c);
    console.write_console("inner");
    EXPECT_EQ(console.overlays_open(), 2u);
    console.end_overlay();
    expect_same_screen(console.screen(), outer);

    console.end_overlay();
    expect_same_screen(console.screen(), before);
    EXPECT_EQ(console.overlays_open(), 0u);

    // An end without a begin changes nothing.
    console.end_overlay();
    expect_same_screen(console.screen(), before);
}

TEST(MemoryConsoleOverlay, RedirectedDoesNothing) {
    // With redirected set, begin_overlay opens nothing and end_overlay changes nothing, so the
    // written text reaches output() unchanged.
    MemoryConsole console({.redirected = true});
    console.begin_overlay();
    EXPECT_EQ(console.overlays_open(), 0u);
    console.write_stdout("text");
    console.end_overlay();
    EXPECT_EQ(console.output(), "text");
}

}  // namespace
