#pragma once

#include <windows.h>

#include <vector>

#include "platform/console_device.h"

// The console of the process over the Windows console API: the screen buffer on
// standard output, or, when standard output is a file or pipe, redirected output
// that receives the text bytes only. Keys come from the console keyboard through
// the C runtime, or, when standard input is not the console, one per input byte
// (CR and LF are Enter, the end is Esc).
class WindowsConsole : public ConsoleDevice {
public:
    WindowsConsole();

    bool output_is_file() const override { return !screen_; }
    bool shows_utf8() const override { return screen_ && GetConsoleOutputCP() == CP_UTF8; }
    bool read_info(ScreenInfo& info) override;
    void set_cursor(int col, int line) override;
    void set_attribute(uint16_t attribute) override;
    void write_stdout(std::string_view bytes) override;
    bool write_console(std::string_view bytes) override;
    void paint_cell(int col, int line, uint16_t attribute) override;
    void scroll(int left, int top, int right, int bottom, int to_col, int to_line, char fill,
                uint16_t attribute) override;
    void set_cursor_shape(int size, bool visible) override;
    void set_title(std::string_view title) override;
    int read_key() override;
    bool keys_from_keyboard() const override { return keyboard_; }
    bool input_ended() const override { return input_ended_ && !keyboard_; }
    // The visible window's cells, the cursor and the attribute are saved and put back.
    void begin_overlay() override;
    void end_overlay() override;

private:
    struct Saved {
        SMALL_RECT window{};
        COORD cursor{};
        WORD attribute = 0;
        std::vector<CHAR_INFO> cells;
    };

    HANDLE out_;
    HANDLE in_;
    bool screen_ = false;    // standard output is the console screen buffer
    bool keyboard_ = false;  // standard input is the console keyboard
    bool input_ended_ = false;
    std::vector<Saved> overlays_;
};

// The process's one console device, made on first use.
WindowsConsole& windows_console();
