/*
 * Keeps in shown_ a copy of what the terminal displays, and on each render sends escape sequences
 * only for model cells that differ from it, then places the cursor and sets its shape. The tracked
 * cursor (col_, line_) and colours let repeated moves and colour changes be dropped. Any step that
 * leaves them uncertain clears the known flag, so the next output is absolute. scroll_up and the
 * alternate-screen switch change shown_ the way the terminal changes, so the next render sends
 * only what still differs.
 */
#include "platform/screen_renderer.h"

#include "platform/escape_sequences.h"
#include "platform/terminal_glyphs.h"

ScreenRenderer::ScreenRenderer(int width, int height, int terminal_width, int terminal_height,
                               bool utf8)
    : shown_(width, height, 0, false),
      terminal_width_(terminal_width),
      terminal_height_(terminal_height),
      utf8_(utf8) {}

// On the same line a move takes the shortest form: from column 10, column 11 is one cursor_right
// and column 4 is a cursor_back(6). Another line, or an unknown cursor, gets an absolute move in
// 1-based numbers.
void ScreenRenderer::move_to(int col, int line, std::string& out) {
    if (cursor_known_ && line == line_) {
        if (col == col_) return;
        if (col == 0) {
            out += '\r';
        } else if (col > col_) {
            out += col == col_ + 1 ? std::string(escape::cursor_right) : escape::cursor_forward(col - col_);
        } else {
            out += col == col_ - 1 ? std::string("\b") : escape::cursor_back(col_ - col);
        }
    } else {
        out += escape::cursor_to(line + 1, col + 1);
    }
    cursor_known_ = true;
    col_ = col;
    line_ = line;
}

void ScreenRenderer::use_colours(uint16_t attribute, std::string& out) {
    // Only the low byte, foreground and background, picks the colours; bits above it never cause a
    // colour change.
    const uint16_t colours = attribute & 0xFF;
    if (colours_known_ && colours == colours_) return;
    out += colour_sequence(colours);
    colours_known_ = true;
    colours_ = colours;
}

void ScreenRenderer::render(const CellScreen& model, std::string& out) {
    for (int line = 0; line < shown_.height(); ++line) {
        for (int col = 0; col < shown_.width(); ++col) {
            const CellScreen::Cell& cell = model.cell(col, line);
            // A wide character is drawn from its left half, whichever half changed.
            const int cells = cell.glyph == CellScreen::Glyph::wide ? 2 : 1;
            if (!cell.known || cell.glyph == CellScreen::Glyph::wide_right) continue;
            if (cell == shown_.cell(col, line) &&
                (cells == 1 || model.cell(col + 1, line) == shown_.cell(col + 1, line))) {
                continue;
            }
            move_to(col, line, out);
            use_colours(cell.attribute, out);
            append_cell(out, cell, utf8_);
            for (int i = 0; i < cells; ++i) shown_.set_cell(col + i, line, model.cell(col + i, line));
            // After the terminal's last column its cursor waits to wrap: place it anew.
            col_ += cells;
            // For example, on an 80-column terminal a glyph written at column 79 leaves col_ at
            // 80, so the next move is absolute.
            if (col_ >= terminal_width_) cursor_known_ = false;
        }
    }
    move_to(model.cursor_col(), model.cursor_line(), out);
    if (wanted_size_ != shown_size_) {
        // Sizes up to 50 give an underline and larger ones a block; shape and visibility are sent
        // only when they differ from what was last sent.
        out += wanted_size_ <= 50 ? escape::cursor_underline : escape::cursor_block;
        shown_size_ = wanted_size_;
    }
    if (wanted_visible_ != shown_visible_) {
        out += wanted_visible_ ? escape::cursor_shown : escape::cursor_hidden;
        shown_visible_ = wanted_visible_;
    }
}

void ScreenRenderer::scroll_up(int top, int bottom, int count, uint16_t attribute,
                               std::string& out) {
    use_colours(attribute, out);
    const bool whole_terminal = top == 0 && bottom == terminal_height_ - 1;
    if (!whole_terminal) {
        out += escape::scroll_region(top + 1, bottom + 1);
    }
    // A line feed on the bottom line scrolls; new lines take the current background.
    out += escape::cursor_to(bottom + 1, 1);
    out += std::string(static_cast<std::size_t>(count), '\n');
    if (!whole_terminal) out += escape::whole_scroll_region;
    cursor_known_ = false;
    // shown_ follows the terminal: lines top+count..bottom move up to top, and the freed lines are
    // blanked in attribute.
    shown_.scroll(0, top + count, shown_.width() - 1, bottom, 0, top, ' ', attribute);
}

void ScreenRenderer::enter_alternate(std::string& out) {
    if (on_alternate()) return;
    main_shown_ = std::make_unique<CellScreen>(shown_);
    // Saves the cursor and switches; the clear in the terminal's own colours makes the
    // blank screen certain whatever the terminal's switch does.
    out += escape::enter_alternate_screen;
    out += escape::reset_colours;
    out += escape::cursor_home;
    out += escape::clear_screen;
    // A blank shown_ makes the next render draw every known model cell.
    shown_ = CellScreen(shown_.width(), shown_.height(), 0, false);
    cursor_known_ = false;
    colours_known_ = false;
}

void ScreenRenderer::leave_alternate(std::string& out) {
    if (!on_alternate()) return;
    out += escape::leave_alternate_screen;
    // The main screen comes back as it was at the switch, so the next render sends only the model
    // changes made in the meantime.
    shown_ = std::move(*main_shown_);
    main_shown_.reset();
    cursor_known_ = false;
    colours_known_ = false;
}

void ScreenRenderer::set_cursor_shape(int size, bool visible) {
    wanted_size_ = size;
    wanted_visible_ = visible;
}

void ScreenRenderer::set_title(std::string_view title, std::string& out) {
    // The title is pushed once, before the first change, so finish can pop the terminal's own
    // title back.
    if (!title_pushed_) out += escape::push_title;
    title_pushed_ = true;
    out += escape::set_title;
    out += shown_text(title, utf8_);
    out += '\a';
}

void ScreenRenderer::finish(std::string& out) {
    out += escape::reset_colours;
    colours_known_ = false;
    if (shown_size_ != 0) out += escape::cursor_default_shape;
    if (!shown_visible_) out += escape::cursor_shown;
    if (title_pushed_) out += escape::pop_title;
    shown_size_ = 0;
    shown_visible_ = true;
    wanted_size_ = 0;
    wanted_visible_ = true;
    title_pushed_ = false;
}
