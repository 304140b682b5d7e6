#include "lib/console/console_state.h"
#include "lib/glue/zero_byte.h"
#include "platform/key_codes.h"
#include "platform/text_cells.h"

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

// The text from the scan position to a control byte or the line's end.
struct Run {
    std::size_t size = 0;
    int cells = 0;
    std::size_t word_size = 0;   // what follows the run's last blank
    int word_cells = 0;
    bool wide_left_out = false;  // it ends at a wide character the line's last column cannot hold
};

Run scan_run(std::string_view text, int col, int max_col, bool utf8) {
    Run run;
    while (run.size < text.size() && !is_break(text[run.size])) {
        const TextPiece piece = first_piece(text.substr(run.size), utf8);
        // A piece wider than the whole line is written all the same.
        if (col + run.cells + piece.cells > max_col + 1 && (run.size > 0 || col > 0)) {
            run.wide_left_out = col + run.cells <= max_col;
            break;
        }
        run.size += piece.size;
        run.cells += piece.cells;
        if (piece.code == ' ') {
            run.word_size = 0;
            run.word_cells = 0;
        } else {
            run.word_size += piece.size;
            run.word_cells += piece.cells;
        }
    }
    return run;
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
    text = up_to_zero(text);
    std::size_t at = 0;
    console_sync(s);
    while (at < text.size()) {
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
        const Run run = scan_run(text.substr(at), s.col, s.max_col, s.utf8);
        bool wrap = false;
        if (run.size > 0 || run.wide_left_out) {
            const int reached = s.col + run.cells;
            s.col = static_cast<uint8_t>(reached);
            wrap = run.wide_left_out;
            std::size_t size = run.size;
            // In flow mode a word the line's end cut goes to the next line, unless it
            // began the line.
            if (flow && (s.col > s.max_col || wrap) && run.word_cells < reached) size -= run.word_size;
            if (size > 0) console_put_run(s, text.substr(at, size), attribute, RunMode::standard_output);
            at += size;
        } else {
            follow_control(s, text[at]);
            ++at;
        }
        if (s.col > s.max_col || wrap) {
            s.col = 0;
            ++s.line;
        }
        console_place(s);
    }
}
