#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/cell_screen.h"

// Draws a model screen on a terminal with escape sequences, sending only the cells
// that differ from what the terminal shows. The model may be smaller than the
// terminal (it covers the top-left corner).
class ScreenRenderer {
public:
    ScreenRenderer(int width, int height, int terminal_width, int terminal_height, bool utf8);

    // Appends to `out` what brings the terminal to `model`: changed cells, then the
    // cursor and its shape.
    void render(const CellScreen& model, std::string& out);
    // Scrolls the terminal's lines [top..bottom] (of the model) up by `count`; the new
    // lines are blank in `attribute`. The caller scrolls the model the same way.
    void scroll_up(int top, int bottom, int count, uint16_t attribute, std::string& out);

    // Switches the terminal to its alternate screen, blank, where the next render draws
    // every known cell; leave_alternate goes back to the main screen, which the terminal
    // kept as it was, with the cursor where it was at the switch.
    void enter_alternate(std::string& out);
    void leave_alternate(std::string& out);
    bool on_alternate() const { return main_shown_ != nullptr; }

    void set_cursor_shape(int size, bool visible);
    void set_title(std::string_view title, std::string& out);
    // Gives the terminal its own colours, cursor and title back.
    void finish(std::string& out);

    const CellScreen& shown() const { return shown_; }

private:
    void move_to(int col, int line, std::string& out);
    void use_colours(uint16_t attribute, std::string& out);

    CellScreen shown_;
    std::unique_ptr<CellScreen> main_shown_;  // what the main screen shows, while on the alternate
    int terminal_width_;
    int terminal_height_;
    bool utf8_;
    bool cursor_known_ = false;
    int col_ = 0;
    int line_ = 0;
    bool colours_known_ = false;
    uint16_t colours_ = 0;
    int wanted_size_ = 0;  // 0 until a shape is asked for
    bool wanted_visible_ = true;
    int shown_size_ = 0;
    bool shown_visible_ = true;
    bool title_pushed_ = false;
};
