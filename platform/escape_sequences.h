#pragma once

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

}  // namespace escape
