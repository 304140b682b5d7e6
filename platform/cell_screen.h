#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A grid of character cells with a cursor and a current attribute, written as a
// teletype: CR, LF, BS and TAB move the cursor; every other piece of text
// (platform/text_cells.h) fills its cells. Cells may be unknown (a terminal's
// content from before the run).
class CellScreen {
public:
    // What a cell holds.
    enum class Glyph : uint8_t {
        byte,        // `character` is a byte, shown as its code-page glyph
        narrow,      // a character in one cell
        wide,        // a character in this cell and the next
        wide_right,  // the right half of the wide character before it
    };
    struct Cell {
        char32_t character = ' ';
        uint16_t attribute = 0;
        bool known = true;
        Glyph glyph = Glyph::byte;
        std::array<char32_t, 2> marks{};  // characters combined with it; 0 for none
        bool operator==(const Cell&) const = default;
    };

    CellScreen(int width, int height, uint16_t attribute, bool known);

    int width() const { return width_; }
    int height() const { return height_; }
    int cursor_col() const { return col_; }
    int cursor_line() const { return line_; }
    uint16_t attribute() const { return attribute_; }
    // Whether written text shows UTF-8 characters; off, every byte is one cell.
    bool utf8() const { return utf8_; }
    void set_utf8(bool utf8) { utf8_ = utf8; }

    bool contains(int col, int line) const {
        return col >= 0 && col < width_ && line >= 0 && line < height_;
    }
    const Cell& cell(int col, int line) const { return cells_[index(col, line)]; }
    void set_cell(int col, int line, Cell cell);

    // Positions outside the grid are brought to its nearest edge.
    void set_cursor(int col, int line);
    void set_attribute(uint16_t attribute) { attribute_ = attribute; }

    // Teletype output. At the end of the last line the grid scrolls up one line,
    // through `scroll_hook` when one is set (it must scroll this grid). A wide
    // character that the last column cannot hold goes to the next line, the column
    // left blank; a combining character joins the cell written last, and is dropped
    // when the cursor has moved since (or that cell holds two already).
    void write(std::string_view bytes);
    void set_scroll_hook(std::function<void()> hook) { scroll_hook_ = std::move(hook); }

    // Moves [left..right] x [top..bottom] so its top-left lands on (to_col, to_line);
    // cells it uncovers get (fill, attribute). Parts outside the grid are clipped, and
    // a wide character split by the edges becomes blank.
    void scroll(int left, int top, int right, int bottom, int to_col, int to_line, char fill,
                uint16_t attribute);

    // One line of text, for tests and snapshots: bytes as they are, characters in UTF-8.
    std::string line_text(int line) const;

private:
    static constexpr std::size_t none = static_cast<std::size_t>(-1);

    std::size_t index(int col, int line) const {
        return static_cast<std::size_t>(line) * width_ + col;
    }
    void put(char32_t code, int cells, bool character);
    void new_line();
    // Blanks the other half of a wide character that writing `cells` cells at the
    // cursor cuts in two.
    void split_wide(int cells);
    void blank_split_halves();

    int width_;
    int height_;
    int col_ = 0;
    int line_ = 0;
    uint16_t attribute_;
    bool utf8_ = false;
    std::size_t last_written_ = none;  // the cell a combining character joins
    std::vector<Cell> cells_;
    std::function<void()> scroll_hook_;
};
