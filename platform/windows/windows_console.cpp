#include "platform/windows/windows_console.h"

#include <conio.h>

#include <algorithm>
#include <string>

#include "platform/key_codes.h"
#include "platform/windows/console_code_page.h"

namespace {

// Cells moved by one ReadConsoleOutput or WriteConsoleOutput call: the console
// limits the size of one transfer.
constexpr int cells_per_transfer = 8000;

bool is_console_output(HANDLE handle) {
    CONSOLE_SCREEN_BUFFER_INFO info;
    return GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleScreenBufferInfo(handle, &info);
}

bool is_console_input(HANDLE handle) {
    DWORD mode = 0;
    return GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode);
}

COORD at(int col, int line) {
    return COORD{static_cast<SHORT>(col), static_cast<SHORT>(line)};
}

// Calls `move` for successive bands of whole lines of `window`, each small enough
// for one transfer, with the band's rectangle and its offset into a cell array.
template <typename Move>
void by_bands(const SMALL_RECT& window, Move move) {
    const int width = window.Right - window.Left + 1;
    const int lines_per_band = std::max(1, cells_per_transfer / std::max(width, 1));
    for (int top = window.Top; top <= window.Bottom; top += lines_per_band) {
        const int bottom = std::min<int>(window.Bottom, top + lines_per_band - 1);
        SMALL_RECT band{window.Left, static_cast<SHORT>(top), window.Right, static_cast<SHORT>(bottom)};
        move(band, static_cast<std::size_t>(top - window.Top) * static_cast<std::size_t>(width));
    }
}

}  // namespace

WindowsConsole::WindowsConsole()
    : out_(GetStdHandle(STD_OUTPUT_HANDLE)), in_(GetStdHandle(STD_INPUT_HANDLE)) {
    screen_ = is_console_output(out_);
    keyboard_ = is_console_input(in_);
    if (screen_) match_console_output_to_process();
}

bool WindowsConsole::read_info(ScreenInfo& info) {
    CONSOLE_SCREEN_BUFFER_INFO buffer;
    if (!screen_ || !GetConsoleScreenBufferInfo(out_, &buffer)) return false;
    info.width = buffer.dwSize.X;
    info.height = buffer.dwSize.Y;
    info.cursor_col = buffer.dwCursorPosition.X;
    info.cursor_line = buffer.dwCursorPosition.Y;
    info.attribute = buffer.wAttributes;
    return true;
}

void WindowsConsole::set_cursor(int col, int line) {
    if (screen_) SetConsoleCursorPosition(out_, at(col, line));
}

void WindowsConsole::set_attribute(uint16_t attribute) {
    if (screen_) SetConsoleTextAttribute(out_, attribute);
}

void WindowsConsole::write_stdout(std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD count = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 20));
        if (!WriteFile(out_, bytes.data(), count, &written, nullptr) || written == 0) return;
        bytes.remove_prefix(written);
    }
}

bool WindowsConsole::write_console(std::string_view bytes) {
    if (!screen_) return false;
    DWORD written = 0;
    return WriteConsoleA(out_, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != 0;
}

void WindowsConsole::paint_cell(int col, int line, uint16_t attribute) {
    if (!screen_) return;
    // A cell that has the attribute already is not written to. A console host that
    // draws on a terminal redraws every cell written to, and reaches one on another
    // line by an absolute row counted from where it believes it started (the top),
    // which is not where the terminal's cursor was when the program started lower
    // down: its cursor would come back to the wrong line.
    // The host still passes the attribute on to the terminal's pen when it redraws a
    // cell, so the cell under the cursor, on the cursor's own line, is written instead:
    // with the attribute it holds when that is the one asked for.
    WORD current = 0;
    DWORD read = 0;
    if (ReadConsoleOutputAttribute(out_, &current, 1, at(col, line), &read) && read == 1 &&
        current == attribute) {
        CONSOLE_SCREEN_BUFFER_INFO info;
        if (!GetConsoleScreenBufferInfo(out_, &info)) return;
        WORD under = 0;
        if (!ReadConsoleOutputAttribute(out_, &under, 1, info.dwCursorPosition, &read) || read != 1 ||
            under != attribute) {
            return;
        }
        DWORD written = 0;
        WriteConsoleOutputAttribute(out_, &under, 1, info.dwCursorPosition, &written);
        return;
    }
    DWORD written = 0;
    const WORD word = attribute;
    WriteConsoleOutputAttribute(out_, &word, 1, at(col, line), &written);
}

void WindowsConsole::scroll(int left, int top, int right, int bottom, int to_col, int to_line, char fill,
                            uint16_t attribute) {
    if (!screen_) return;
    const SMALL_RECT rectangle{static_cast<SHORT>(left), static_cast<SHORT>(top), static_cast<SHORT>(right),
                               static_cast<SHORT>(bottom)};
    CHAR_INFO blank;
    blank.Char.AsciiChar = fill;
    blank.Attributes = attribute;
    ScrollConsoleScreenBufferA(out_, &rectangle, nullptr, at(to_col, to_line), &blank);
}

void WindowsConsole::set_cursor_shape(int size, bool visible) {
    if (!screen_) return;
    CONSOLE_CURSOR_INFO cursor{static_cast<DWORD>(std::clamp(size, 1, 100)), visible ? TRUE : FALSE};
    SetConsoleCursorInfo(out_, &cursor);
}

void WindowsConsole::set_title(std::string_view title) {
    if (!screen_) return;
    const std::string text(title);
    SetConsoleTitleA(text.c_str());
}

int WindowsConsole::read_key() {
    if (keyboard_) return _getch();
    if (input_ended_) return key_escape;
    char byte = 0;
    DWORD read = 0;
    if (!ReadFile(in_, &byte, 1, &read, nullptr) || read == 0) {
        input_ended_ = true;
        return key_escape;
    }
    return byte == '\n' ? int{key_enter} : static_cast<unsigned char>(byte);
}

void WindowsConsole::begin_overlay() {
    CONSOLE_SCREEN_BUFFER_INFO buffer;
    if (!screen_ || !GetConsoleScreenBufferInfo(out_, &buffer)) return;
    Saved saved;
    saved.window = buffer.srWindow;
    saved.cursor = buffer.dwCursorPosition;
    saved.attribute = buffer.wAttributes;
    const int width = saved.window.Right - saved.window.Left + 1;
    const int height = saved.window.Bottom - saved.window.Top + 1;
    saved.cells.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    by_bands(saved.window, [&](SMALL_RECT band, std::size_t offset) {
        const COORD size = at(width, band.Bottom - band.Top + 1);
        ReadConsoleOutputW(out_, saved.cells.data() + offset, size, at(0, 0), &band);
    });
    overlays_.push_back(std::move(saved));
}

void WindowsConsole::end_overlay() {
    if (overlays_.empty()) return;
    const Saved saved = std::move(overlays_.back());
    overlays_.pop_back();
    const int width = saved.window.Right - saved.window.Left + 1;
    by_bands(saved.window, [&](SMALL_RECT band, std::size_t offset) {
        const COORD size = at(width, band.Bottom - band.Top + 1);
        WriteConsoleOutputW(out_, saved.cells.data() + offset, size, at(0, 0), &band);
    });
    SetConsoleCursorPosition(out_, saved.cursor);
    SetConsoleTextAttribute(out_, saved.attribute);
}

WindowsConsole& windows_console() {
    static WindowsConsole* const device = new WindowsConsole();
    return *device;
}

ConsoleDevice& native_console_device() { return windows_console(); }
