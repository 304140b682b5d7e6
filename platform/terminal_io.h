#pragma once

#include <optional>
#include <string>
#include <string_view>

// Small POSIX helpers for the terminal device.

// Writes all of `bytes` to `fd`, retrying after interruptions; false on an error.
bool write_all(int fd, std::string_view bytes);

// Waits up to `timeout_ms` for `fd` to be readable (-1: no limit).
bool wait_readable(int fd, int timeout_ms);

struct TerminalSize {
    int columns = 80;
    int lines = 25;
};
// The window size of the terminal on `fd`, when it tells one.
std::optional<TerminalSize> terminal_size(int fd);

struct CursorPosition {
    int col = 0;
    int line = 0;
};
// Asks the terminal where its cursor is (counted from 0), waiting at most
// `timeout_ms` for the answer. Bytes typed before the answer are added to
// `typed_ahead`.
std::optional<CursorPosition> query_cursor(int timeout_ms, std::string& typed_ahead);

// True when the user's locale names UTF-8 as its character set.
bool locale_is_utf8();

// Keyboard modes of standard input when it is a terminal. The settings found at
// the first change are given back by restore_keyboard (also from a signal handler).
enum class KeyboardMode {
    quiet,  // no echo, keys as they come; Ctrl-C still interrupts
    raw,    // as quiet, and Ctrl-C, Ctrl-Z, Ctrl-\ come as keys
};
void set_keyboard_mode(KeyboardMode mode);
void restore_keyboard();

// On SIGINT, SIGTERM, SIGHUP and SIGQUIT: restore_keyboard, write `reset` to
// standard output (when not empty), then end as the signal would. `reset` must
// outlive the process (a literal).
void restore_on_signals(std::string_view reset);
// While set, those signals first take the terminal off its alternate screen.
void set_alternate_screen_shown(bool shown);
