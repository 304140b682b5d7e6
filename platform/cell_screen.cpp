/*
 * Keeps a grid of text cells and a cursor that write feeds with bytes: control characters move the
 * cursor, and each piece from first_piece becomes a narrow, wide or byte cell, or a mark on the
 * last cell written. A wide character fills a wide cell and a wide_right cell beside it; put and
 * scroll blank any half whose partner is overwritten or moved away. last_written_ names where the
 * next mark goes and is cleared by most cursor moves and by scroll.
 */
#include "platform/cell_screen.h"

#include <algorithm>
#include <string>

#include "platform/text_cells.h"
#include "platform/utf8.h"

CellScreen::CellScreen(int width, int height, uint16_t attribute, bool known)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      attribute_(attribute),
      cells_(static_cast<std::size_t>(width_) * height_, Cell{' ', attribute, known}) {}

void CellScreen::set_cell(int col, int line, Cell cell) {
    if (contains(col, line)) cells_[index(col, line)] = cell;
}

void CellScreen::set_cursor(int col, int line) {
    col_ = std::clamp(col, 0, width_ - 1);
    line_ = std::clamp(line, 0, height_ - 1);
    // A following zero-width mark then has no cell and is dropped.
    last_written_ = none;
}

void CellScreen::new_line() {
    col_ = 0;
    if (line_ + 1 < height_) {
        ++line_;
    } else if (scroll_hook_) {
        scroll_hook_();
    } else {
        scroll(0, 1, width_ - 1, height_ - 1, 0, 0, ' ', attribute_);
    }
}

void CellScreen::split_wide(int cells) {
    const std::size_t first = index(col_, line_);
    const std::size_t last = first + static_cast<std::size_t>(cells) - 1;
    // Writing over a wide_right blanks its left half; a write ending on a wide cell blanks its
    // right half.
    if (cells_[first].glyph == Glyph::wide_right && col_ > 0) {
        cells_[first - 1] = Cell{' ', cells_[first - 1].attribute, true};
    }
    if (cells_[last].glyph == Glyph::wide && col_ + cells < width_) {
        cells_[last + 1] = Cell{' ', cells_[last + 1].attribute, true};
    }
}

void CellScreen::put(char32_t code, int cells, bool character) {
    if (cells == 0) {
        if (last_written_ == none) return;
        // The mark takes the first free slot; with all slots full it is dropped.
        for (char32_t& mark : cells_[last_written_].marks) {
            if (mark == 0) {
                mark = code;
                break;
            }
        }
        return;
    }
    Cell cell{code, attribute_, true, character ? Glyph::narrow : Glyph::byte};
    // A one-column grid cannot hold a wide pair, so it shows a narrow '?'.
    if (cells == 2 && width_ < 2) {
        cell = Cell{'?', attribute_, true};
        cells = 1;
    } else if (cells == 2) {
        // In the last column the pair would not fit, so a space fills it and wraps the cursor
        // first.
        if (col_ == width_ - 1) put(' ', 1, false);
        cell.glyph = Glyph::wide;
    }
    split_wide(cells);
    std::size_t written = index(col_, line_);
    cells_[written] = cell;
    if (cells == 2) cells_[written + 1] = Cell{' ', attribute_, true, Glyph::wide_right};
    col_ += cells;
    if (col_ == width_) {
        const int line = line_;
        new_line();
        // When the grid scrolled, the cell moved up with it.
        if (line_ == line) written = written >= static_cast<std::size_t>(width_) ? written - width_ : none;
    }
    last_written_ = written;
}

void CellScreen::write(std::string_view bytes) {
    while (!bytes.empty()) {
        const char byte = bytes.front();
        if (byte == '\n' || byte == '\r' || byte == '\b' || byte == '\t') {
            if (byte == '\n') {
                new_line();
            } else if (byte == '\r') {
                col_ = 0;
            } else if (byte == '\b') {
                if (col_ > 0) --col_;
            } else {
                // To the next multiple of 8, capped at the width: column 5 gives 3 spaces, column
                // 8 gives 8.
                const int count = std::min((col_ + 8) & ~7, width_) - col_;
                for (int i = 0; i < count; ++i) put(' ', 1, false);
            }
            if (byte != '\t') last_written_ = none;
            bytes.remove_prefix(1);
            continue;
        }
        const TextPiece piece = first_piece(bytes, utf8_);
        put(piece.code, piece.cells, piece.character);
        bytes.remove_prefix(piece.size);
    }
}

void CellScreen::blank_split_halves() {
    for (int line = 0; line < height_; ++line) {
        for (int col = 0; col < width_; ++col) {
            Cell& cell = cells_[index(col, line)];
            // A wide cell needs wide_right just after it and a wide_right needs wide just before;
            // other cells are always whole.
            const bool whole = cell.glyph == Glyph::wide
                                   ? col + 1 < width_ && cells_[index(col + 1, line)].glyph == Glyph::wide_right
                                   : cell.glyph != Glyph::wide_right ||
                                         (col > 0 && cells_[index(col - 1, line)].glyph == Glyph::wide);
            if (!whole) cell = Cell{' ', cell.attribute, true};
        }
    }
}

void CellScreen::scroll(int left, int top, int right, int bottom, int to_col, int to_line,
                        char fill, uint16_t attribute) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_ - 1);
    bottom = std::min(bottom, height_ - 1);
    last_written_ = none;
    if (left > right || top > bottom) return;
    // Copying the grid first lets the source and destination overlap either way.
    std::vector<Cell> source(cells_);
    const Cell blank{static_cast<unsigned char>(fill), attribute, true};
    for (int line = top; line <= bottom; ++line) {
        for (int col = left; col <= right; ++col) cells_[index(col, line)] = blank;
    }
    for (int line = top; line <= bottom; ++line) {
        for (int col = left; col <= right; ++col) {
            int dest_col = to_col + (col - left);
            int dest_line = to_line + (line - top);
            if (contains(dest_col, dest_line)) {
                cells_[index(dest_col, dest_line)] = source[index(col, line)];
            }
        }
    }
    // Only a full-width move with no column shift keeps every wide pair intact, so the check runs
    // otherwise.
    if (left > 0 || right < width_ - 1 || to_col != left) blank_split_halves();
}

std::string CellScreen::line_text(int line) const {
    std::string text;
    for (int col = 0; col < width_; ++col) {
        const Cell& cell = this->cell(col, line);
        // The right half adds nothing; byte cells give their raw byte, the others UTF-8, then any
        // marks.
        if (cell.glyph == Glyph::wide_right) continue;
        if (cell.glyph == Glyph::byte) {
            text += static_cast<char>(cell.character);
        } else {
            append_utf8(text, cell.character);
        }
        for (char32_t mark : cell.marks) {
            if (mark != 0) append_utf8(text, mark);
        }
    }
    return text;
}
