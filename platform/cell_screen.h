#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A grid of character cells with a cursor and a current attribute, written as a
// teletype: CR, LF, BS and TAB move the cursor; every other byte fills one cell.
// Cells may be unknown (a terminal's content from before the run).
class CellScreen {
public:
    struct Cell {
        char character = ' ';
        uint16_t attribute = 0;
        bool known = true;
        bool operator==(const Cell&) const = default;
    };

    CellScreen(int width, int height, uint16_t attribute, bool known);

    int width() const { return width_; }
    int height() const { return height_; }
    int cursor_col() const { return col_; }
    int cursor_line() const { return line_; }
    uint16_t attribute() const { return attribute_; }

    bool contains(int col, int line) const {
        return col >= 0 && col < width_ && line >= 0 && line < height_;
    }
    const Cell& cell(int col, int line) const { return cells_[index(col, line)]; }
    void set_cell(int col, int line, Cell cell);

    // Positions outside the grid are brought to its nearest edge.
    void set_cursor(int col, int line);
    void set_attribute(uint16_t attribute) { attribute_ = attribute; }

    // Teletype output. At the end of the last line the grid scrolls up one line,
    // through `scroll_hook` when one is set (it must scroll this grid).
    void write(std::string_view bytes);
    void set_scroll_hook(std::function<void()> hook) { scroll_hook_ = std::move(hook); }

    // Moves [left..right] x [top..bottom] so its top-left lands on (to_col, to_line);
    // cells it uncovers get (fill, attribute). Parts outside the grid are clipped.
    void scroll(int left, int top, int right, int bottom, int to_col, int to_line, char fill,
                uint16_t attribute);

    // One line of characters, for tests and snapshots.
    std::string line_text(int line) const;

private:
    std::size_t index(int col, int line) const {
        return static_cast<std::size_t>(line) * width_ + col;
    }
    void put(char character);
    void new_line();

    int width_;
    int height_;
    int col_ = 0;
    int line_ = 0;
    uint16_t attribute_;
    std::vector<Cell> cells_;
    std::function<void()> scroll_hook_;
};
