/*
 * Keeps a ConsoleState's tracked cursor and attributes in step with its device. console_init must
 * run first: it fills in the screen size and attributes that the other functions clamp to and
 * paint with, and it sets opened so that console_restore has work. console_put_run paints the
 * cells it writes but leaves the tracked position for its caller to advance.
 */
#include "lib/console/console_state.h"
#include "platform/key_codes.h"
#include "platform/text_cells.h"

void console_init(ConsoleState& s) {
    // A fresh record on the same device, so a second init forgets the old cursor and attributes.
    s = ConsoleState(*s.device);
    console_sync(s);
    // The device knows whether output is the screen; no letter is written to find out.
    s.redirected = s.device->output_is_file();
    s.utf8 = s.device->shows_utf8();
    // All three attributes start as the console's current one, which console_restore gives back.
    s.saved_attr = s.text_attr = s.console_attr = s.info.attribute;
    // An 80 by 25 screen gives max_col 79 and max_line 24.
    s.max_col = static_cast<uint8_t>(s.info.width - 1);
    s.max_line = static_cast<uint8_t>(s.info.height - 1);
    s.opened = true;
}

void console_restore(ConsoleState& s) {
    if (!s.opened) return;
    s.device->set_attribute(s.saved_attr);
    // It also repaints the cell at column 0 of the last line in that attribute.
    s.device->paint_cell(0, s.max_line, s.saved_attr);
}

void console_sync(ConsoleState& s) {
    s.device->read_info(s.info);
    s.col = static_cast<uint8_t>(s.info.cursor_col);
    s.line = static_cast<uint8_t>(s.info.cursor_line);
}

void console_place(ConsoleState& s) {
    // With output redirected there is no screen cursor to move; scrolling below is skipped the
    // same way.
    if (!s.redirected) s.device->set_cursor(s.col, s.line);
}

void console_scroll(ConsoleState& s, uint16_t attribute) {
    if (!s.redirected) s.device->scroll(0, 1, s.max_col, s.max_line, 0, 0, ' ', attribute);
}

void console_clear(ConsoleState& s) {
    // max_line scrolls (24 on a 25-line screen) blank the screen line by line before the cursor
    // goes home.
    for (int i = 0; i < s.max_line; ++i) console_scroll(s, s.console_attr);
    s.col = 0;
    s.line = 0;
    console_place(s);
}

void console_put_run(ConsoleState& s, std::string_view bytes, uint16_t attribute, RunMode mode) {
    ConsoleDevice& device = *s.device;
    const uint8_t col = s.col;
    const uint8_t line = s.line;
    // The position is read from the device so painting starts where the bytes land; the saved
    // tracked position is put back at the end.
    console_sync(s);
    if (mode == RunMode::standard_output) {
        device.write_stdout(bytes);
    } else if (!s.redirected) {
        device.write_console(bytes);
    }
    if (!s.redirected) {
        const int cells = text_cells(bytes, s.utf8);
        for (int i = 0; i < cells; ++i) {
            // Cells past max_col continue at column 0 of the next line.
            if (s.col > s.max_col) {
                s.col = 0;
                ++s.line;
            }
            device.paint_cell(s.col, s.line, attribute);
            ++s.col;
        }
    }
    s.col = col;
    s.line = line;
}

void console_put_byte(ConsoleState& s, char byte) { s.device->write_stdout(std::string_view(&byte, 1)); }

void console_blank(ConsoleState& s, int count) {
    // Each blank is written separately, then the cursor returns to the tracked position.
    for (int i = 0; i < count; ++i) s.device->write_console(" ");
    console_place(s);
}

int console_key(ConsoleState& s) {
    return read_script_key(*s.device);
}
