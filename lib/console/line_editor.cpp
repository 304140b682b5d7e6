#include <algorithm>
#include <string>

#include "lib/console/console_state.h"
#include "lib/glue/zero_byte.h"
#include "platform/key_codes.h"

void console_read_line(ConsoleState& s, std::string& buffer, uint16_t attribute, int max_len, int width) {
    const std::size_t limit = static_cast<std::size_t>(std::max(max_len, 0));
    buffer = std::string(up_to_zero(buffer).substr(0, limit));
    // A negative width draws an empty field.
    width = std::clamp(width, 0, std::max(s.max_col - s.col, 0));
    const std::string saved = buffer;
    std::string line = buffer;
    bool cancelled = false;
    while (!cancelled) {
        console_place(s);
        console_blank(s, width);
        const std::size_t shown = std::min(line.size(), static_cast<std::size_t>(width));
        console_put_run(s, std::string_view(line).substr(line.size() - shown), attribute,
                        RunMode::console_write);
        const int key = console_key(s);
        if (key == key_enter) break;
        // The end of input that is not a keyboard ends a line that holds text like Enter.
        if (key == key_escape && !line.empty() && s.device->input_ended()) break;
        if (key == key_ctrl_c || key == key_escape) {
            cancelled = line.empty();
            line.clear();
        } else if (key == key_backspace) {
            if (!line.empty()) line.pop_back();
        } else if (key >= key_space && key <= 127) {
            if (line.size() < limit) line += static_cast<char>(key);
        }
    }
    // A line that begins with Esc (only an initial text can) counts as a cancel too.
    const bool starts_with_escape = !line.empty() && line[0] == '\x1b';
    buffer = cancelled || starts_with_escape ? saved : line;
}
