#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The terminal control sequences the console layer sends.
namespace escape {

inline constexpr char csi[] = "\x1b[";                      // starts a control sequence
inline constexpr char cursor_right[] = "\x1b[C";           // one column right
inline constexpr char reset_colours[] = "\x1b[0m";
inline constexpr char cursor_shown[] = "\x1b[?25h";
inline constexpr char cursor_hidden[] = "\x1b[?25l";
inline constexpr char cursor_underline[] = "\x1b[4 q";
inline constexpr char cursor_block[] = "\x1b[2 q";
inline constexpr char cursor_default_shape[] = "\x1b[0 q";
inline constexpr char whole_scroll_region[] = "\x1b[r";
// Saves the cursor and switches to the alternate screen; leaving gives both back.
inline constexpr char enter_alternate_screen[] = "\x1b[?1049h";
inline constexpr char leave_alternate_screen[] = "\x1b[?1049l";
inline constexpr char cursor_home[] = "\x1b[H";
inline constexpr char clear_screen[] = "\x1b[2J";
inline constexpr char push_title[] = "\x1b[22;2t";
inline constexpr char pop_title[] = "\x1b[23;2t";
inline constexpr char set_title[] = "\x1b]2;";             // the title follows, then BEL
inline constexpr char query_cursor[] = "\x1b[6n";

// Sequences with numbers; positions count from 1.
inline std::string cursor_forward(int columns) { return csi + std::to_string(columns) + 'C'; }
inline std::string cursor_back(int columns) { return csi + std::to_string(columns) + 'D'; }
inline std::string cursor_to(int line, int col) {
    return csi + std::to_string(line) + ';' + std::to_string(col) + 'H';
}
inline std::string scroll_region(int top, int bottom) {
    return csi + std::to_string(top) + ';' + std::to_string(bottom) + 'r';
}
// Default attributes, then the ANSI foreground and background colour numbers.
inline std::string colours(int foreground, int background) {
    return csi + ("0;" + std::to_string(foreground)) + ';' + std::to_string(background) + 'm';
}

// Sequences one after the other, as one constant (for a signal handler, which must
// not build strings).
template <std::size_t... Sizes>
constexpr auto joined(const char (&... parts)[Sizes]) {
    std::array<char, (Sizes + ...) - sizeof...(Sizes) + 1> all{};
    std::size_t at = 0;
    ((std::copy(parts, parts + Sizes - 1, all.begin() + at), at += Sizes - 1), ...);
    return all;
}
template <std::size_t Size>
constexpr std::string_view view(const std::array<char, Size>& text) {
    return {text.data(), Size - 1};
}

}  // namespace escape
