#pragma once

#include <cstdint>
#include <string_view>

#include "platform/console_device.h"

// The console library's record for one script state: its device, the screen size,
// a tracked cursor and the three attributes. Positions count from 0; col and line
// are 8-bit like the screen sizes they are checked against.
struct ConsoleState {
    explicit ConsoleState(ConsoleDevice& console) : device(&console) {}

    ConsoleDevice* device;
    bool opened = false;        // console_init has run, so console_restore has work
    uint16_t saved_attr = 0;    // the console's attribute at start-up, given back at exit
    uint16_t text_attr = 0;     // painted onto the text of c.set and c.get (c.att)
    uint16_t console_attr = 0;  // the console's own attribute, blanks included (c.cmd)
    ConsoleDevice::ScreenInfo info;
    bool redirected = false;
    bool utf8 = false;          // the screen shows UTF-8 text as its characters: runs count cells
    uint8_t max_col = 0;
    uint8_t max_line = 0;
    uint8_t col = 0;
    uint8_t line = 0;
};

// Where console_put_run writes a run's bytes: through standard output (drawn on the
// screen, or into the file or pipe it is redirected to), or onto the screen alone
// (nowhere when standard output is redirected).
enum class RunMode { standard_output, screen_only };

// Reads the screen and sets the attributes. Whoever made the state calls
// console_restore when the run ends.
void console_init(ConsoleState& s);
// Gives the console its start-up attribute back; nothing before console_init.
void console_restore(ConsoleState& s);
// Tracked position <- the console's cursor (0, 0 when the screen can't be read).
void console_sync(ConsoleState& s);
// The console's cursor <- tracked position.
void console_place(ConsoleState& s);
// Every line up one; the last line becomes blank in `attribute`.
void console_scroll(ConsoleState& s, uint16_t attribute);
// Blank screen in console_attr, cursor home.
void console_clear(ConsoleState& s);
// Writes a run at the console's cursor and paints its cells in `attribute`;
// the tracked position is left as it was. A run never breaks a UTF-8 character.
void console_put_run(ConsoleState& s, std::string_view bytes, uint16_t attribute, RunMode mode);
void console_put_byte(ConsoleState& s, char byte);
// `count` blanks through the console, then the cursor back to the tracked position.
void console_blank(ConsoleState& s, int count);
// One key; 224-prefixed keys come as 224 * 256 + their code.
int console_key(ConsoleState& s);

// The text writer behind c.set: wrapping, tabs, scrolling that keeps the last line
// free; with `flow`, word wrap and paging (Esc or Ctrl-C at a page drops the rest).
void console_write(ConsoleState& s, std::string_view text, uint16_t attribute, bool flow);

// The line editor behind c.get. `buffer` holds the initial text (the script's, cut at
// its zero byte by c.get) and receives the result; `max_len` is 0..260 bytes, `width` the field's cells. Keys with the 0
// prefix (function keys) are ignored like those with 224. When keys come from a pipe
// rather than a keyboard and a character does not fit, the editor stops there,
// accepts the line so far and returns true; the rest of that line is read and dropped
// up to its line feed or the input's end.
bool console_read_line(ConsoleState& s, std::string& buffer, uint16_t attribute, int max_len, int width);
