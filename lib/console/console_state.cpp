#include "lib/console/console_state.h"
#include "platform/key_codes.h"

#include <cstdlib>

ConsoleState console_state;

void console_init() {
    ConsoleState& s = console_state;
    s = ConsoleState{};
    console_sync();
    // The device knows whether output is the screen; no letter is written to find out.
    s.redirected = console_device().output_is_file();
    s.saved_attr = s.text_attr = s.console_attr = s.info.attribute;
    s.max_col = static_cast<uint8_t>(s.info.width - 1);
    s.max_line = static_cast<uint8_t>(s.info.height - 1);
    static bool registered = false;
    if (!registered) registered = std::atexit(console_restore) == 0;
}

void console_restore() {
    ConsoleDevice& device = console_device();
    device.set_attribute(console_state.saved_attr);
    device.paint_cell(0, console_state.max_line, console_state.saved_attr);
}

void console_sync() {
    ConsoleState& s = console_state;
    console_device().read_info(s.info);
    s.col = static_cast<uint8_t>(s.info.cursor_col);
    s.line = static_cast<uint8_t>(s.info.cursor_line);
}

void console_place() {
    if (!console_state.redirected) console_device().set_cursor(console_state.col, console_state.line);
}

void console_scroll(uint16_t attribute) {
    const ConsoleState& s = console_state;
    if (!s.redirected) console_device().scroll(0, 1, s.max_col, s.max_line, 0, 0, ' ', attribute);
}

void console_clear() {
    ConsoleState& s = console_state;
    for (int i = 0; i < s.max_line; ++i) console_scroll(s.console_attr);
    s.col = 0;
    s.line = 0;
    console_place();
}

void console_put_run(std::string_view bytes, uint16_t attribute, RunMode mode) {
    ConsoleState& s = console_state;
    ConsoleDevice& device = console_device();
    const uint8_t col = s.col;
    const uint8_t line = s.line;
    console_sync();
    if (mode == RunMode::file_write) {
        device.write_stdout(bytes);
    } else if (!s.redirected) {
        device.write_console(bytes);
    }
    if (!s.redirected) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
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

void console_put_byte(char byte) { console_device().write_stdout(std::string_view(&byte, 1)); }

void console_blank(int count) {
    ConsoleDevice& device = console_device();
    for (int i = 0; i < count; ++i) device.write_console(" ");
    console_place();
}

int console_key() {
    return read_script_key(console_device());
}
