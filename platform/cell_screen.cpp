#include "platform/cell_screen.h"

#include <algorithm>
#include <string>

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

void CellScreen::put(char character) {
    cells_[index(col_, line_)] = Cell{character, attribute_, true};
    if (++col_ == width_) new_line();
}

void CellScreen::write(std::string_view bytes) {
    for (char byte : bytes) {
        switch (byte) {
            case '\n': new_line(); break;
            case '\r': col_ = 0; break;
            case '\b':
                if (col_ > 0) --col_;
                break;
            case '\t': {
                int count = std::min((col_ + 8) & ~7, width_) - col_;
                for (int i = 0; i < count; ++i) put(' ');
                break;
            }
            default: put(byte); break;
        }
    }
}

void CellScreen::scroll(int left, int top, int right, int bottom, int to_col, int to_line,
                        char fill, uint16_t attribute) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_ - 1);
    bottom = std::min(bottom, height_ - 1);
    if (left > right || top > bottom) return;
    std::vector<Cell> source(cells_);
    const Cell blank{fill, attribute, true};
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
}

std::string CellScreen::line_text(int line) const {
    std::string text;
    for (int col = 0; col < width_; ++col) text += cell(col, line).character;
    return text;
}
