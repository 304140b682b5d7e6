#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// The console operations the console layer relies on. One device serves a script
// state: the terminal (or redirected output) in the program, an in-memory screen in tests.
// Positions are counted from 0. Calls that act on the screen fail without effect
// when output is redirected.
class ConsoleDevice {
public:
    struct ScreenInfo {
        int width = 0;
        int height = 0;
        int cursor_col = 0;
        int cursor_line = 0;
        uint16_t attribute = 0;
    };

    virtual ~ConsoleDevice() = default;

    // True when output is a disk file or pipe rather than the screen.
    virtual bool output_is_file() const = 0;
    // True when the screen shows UTF-8 text as its characters (platform/text_cells.h);
    // false when each byte is one cell, and when output is redirected.
    virtual bool shows_utf8() const = 0;

    // Screen size, cursor and current attribute; false (info untouched) when redirected.
    virtual bool read_info(ScreenInfo& info) = 0;
    virtual void set_cursor(int col, int line) = 0;
    // The attribute given to characters written after it (also blanks of tabs, scrolling fill).
    virtual void set_attribute(uint16_t attribute) = 0;

    // Writes bytes to standard output, whatever it is; on the screen as a teletype
    // (CR, LF, BS, TAB act).
    virtual void write_stdout(std::string_view bytes) = 0;
    // The same on the screen; fails and writes nothing when redirected.
    virtual bool write_console(std::string_view bytes) = 0;

    // One cell's attribute, leaving its character and the cursor alone.
    virtual void paint_cell(int col, int line, uint16_t attribute) = 0;

    // Moves the rectangle [left..right] x [top..bottom] so its top-left lands on
    // (to_col, to_line); uncovered cells get `fill` in `attribute`.
    virtual void scroll(int left, int top, int right, int bottom, int to_col, int to_line, char fill,
                        uint16_t attribute) = 0;

    // Cursor size in percent of the cell (1..100) and visibility.
    virtual void set_cursor_shape(int size, bool visible) = 0;
    // The window's title: a text without zero bytes.
    virtual void set_title(std::string_view title) = 0;

    // One key without echo: 0..255; special keys come as 0 or 224 then a second code;
    // Ctrl-C is 3. Without a keyboard, each input byte is a key, LF is 13, end is 27.
    virtual int read_key() = 0;
    // False when keys are the bytes of a file or pipe rather than a keyboard's.
    virtual bool keys_from_keyboard() const = 0;
    // True once keys come from input other than a keyboard and it has ended, so every
    // key read since, and after, is the Esc that stands for its end.
    virtual bool input_ended() const = 0;

    // A dialog drawn over the screen. end_overlay gives back every cell, the cursor
    // and the attribute as they were at the matching begin_overlay, including text the
    // device cannot read (a terminal's content from before the run). Pairs nest.
    // Neither does anything when redirected.
    virtual void begin_overlay() = 0;
    virtual void end_overlay() = 0;
};

// Holds an overlay open for its lifetime, so an error inside a dialog still ends it.
class OverlayScope {
public:
    explicit OverlayScope(ConsoleDevice& device) : device_(device) { device_.begin_overlay(); }
    ~OverlayScope() { device_.end_overlay(); }
    OverlayScope(const OverlayScope&) = delete;
    OverlayScope& operator=(const OverlayScope&) = delete;

private:
    ConsoleDevice& device_;
};

// The process's own console: the terminal on Linux, the console window on Windows
// (defined by the platform's layer). Only the program's host asks for it; everything
// else is given its device.
ConsoleDevice& native_console_device();
