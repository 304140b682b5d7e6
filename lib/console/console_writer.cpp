#include "lib/console/console_state.h"
#include "lib/glue/zero_byte.h"
#include "platform/key_codes.h"

namespace {

bool is_break(unsigned char byte) {
    return byte == 0 || byte == '\r' || byte == '\n' || byte == '\t' || byte == '\b';
}

// Flow mode at the last line: waits for a key; false when the key drops the rest.
bool next_page(ConsoleState& s) {
    const int key = console_key(s) & 0xFF;
    if (key == key_ctrl_c || key == key_escape) return false;
    console_clear(s);
    return true;
}

void follow_control(ConsoleState& s, char byte) {
    switch (byte) {
        case '\n':
            s.col = 0;
            ++s.line;
            break;
        case '\t': s.col = static_cast<uint8_t>((s.col + 8) & ~7); break;
        case '\b':
            if (s.col > 0) --s.col;
            break;
        default: s.col = 0; break;
    }
    console_put_byte(s, byte);
}

}  // namespace

void console_write(ConsoleState& s, std::string_view text, uint16_t attribute, bool flow) {
    const std::size_t end = up_to_zero(text).size();
    std::size_t at = 0;
    console_sync(s);
    while (at < end) {
        if (s.line == s.max_line) {
            if (flow) {
                if (!next_page(s)) return;
            } else {
                console_scroll(s, s.console_attr);
                --s.line;
            }
            console_place(s);
            continue;
        }
        std::size_t run = 0;
        std::size_t word = 0;
        while (at + run < end && !is_break(text[at + run]) && s.col + run <= s.max_col) {
            word = text[at + run] == ' ' ? 0 : word + 1;
            ++run;
        }
        if (run > 0) {
            s.col = static_cast<uint8_t>(s.col + run);
            if (flow && s.col > s.max_col && word <= s.max_col) run -= word;
            if (run > 0) console_put_run(s, text.substr(at, run), attribute, RunMode::file_write);
            at += run;
        } else {
            follow_control(s, text[at]);
            ++at;
        }
        if (s.col > s.max_col) {
            s.col = 0;
            ++s.line;
        }
        console_place(s);
    }
}
