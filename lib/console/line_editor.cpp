#include <algorithm>
#include <string>

#include "lib/console/console_state.h"
#include "platform/key_codes.h"
#include "platform/text_cells.h"

bool console_read_line(ConsoleState& s, std::string& buffer, uint16_t attribute, int max_len, int width) {
    const std::size_t limit = static_cast<std::size_t>(std::max(max_len, 0));
    buffer.resize(std::min(buffer.size(), limit));
    // A negative width draws an empty field.
    width = std::clamp(width, 0, std::max(s.max_col - s.col, 0));
    const bool piped = !s.device->keys_from_keyboard();
    const std::string saved = buffer;
    std::string line = buffer;
    bool cancelled = false;
    bool cut_short = false;
    while (!cancelled && !cut_short) {
        console_place(s);
        console_blank(s, width);
        console_put_run(s, std::string_view(line).substr(tail_in_cells(line, width, s.utf8)), attribute,
                        RunMode::screen_only);
        const int key = console_key(s);
        if (key == key_plain_prefix) {
            s.device->read_key();  // the function key's second code
            continue;
        }
        if (key == key_enter) break;
        // The end of input that is not a keyboard ends a line that holds text like Enter.
        if (key == key_escape && !line.empty() && s.device->input_ended()) break;
        if (key == key_ctrl_c || key == key_escape) {
            cancelled = line.empty();
            line.clear();
        } else if (key == key_backspace) {
            line.erase(last_piece_start(line, s.utf8));
        } else if (key >= key_space && key <= 127) {
            if (line.size() < limit) {
                line += static_cast<char>(key);
            } else {
                cut_short = piped;
            }
        }
    }
    // The rest of a piped line that did not fit is dropped, so the next read starts
    // on the next line.
    if (cut_short) {
        int key = 0;
        do {
            key = s.device->read_key();
        } while (key != key_enter && !(key == key_escape && s.device->input_ended()));
    }
    // A line that begins with Esc (only an initial text can) counts as a cancel too.
    const bool starts_with_escape = !line.empty() && line[0] == '\x1b';
    buffer = cancelled || starts_with_escape ? saved : line;
    return cut_short;
}
