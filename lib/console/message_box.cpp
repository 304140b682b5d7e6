#include "lib/console/message_box.h"

#include <algorithm>
#include <string>
#include <vector>

#include "lib/glue/ascii_text.h"
#include "platform/ascii_case.h"
#include "platform/key_codes.h"
#include "platform/text_cells.h"

namespace {

struct Button {
    int id;
    std::string_view label;
};

constexpr Button ok{button_ok, "OK"};
constexpr Button cancel{button_cancel, "Cancel"};
constexpr Button abort_button{button_abort, "Abort"};
constexpr Button retry{button_retry, "Retry"};
constexpr Button ignore{button_ignore, "Ignore"};
constexpr Button yes{button_yes, "Yes"};
constexpr Button no{button_no, "No"};

std::vector<Button> buttons_for(uint32_t style) {
    switch (style & 0xF) {
        case 1: return {ok, cancel};
        case 2: return {abort_button, retry, ignore};
        case 3: return {yes, no, cancel};
        case 4: return {yes, no};
        case 5: return {retry, cancel};
        default: return {ok};
    }
}

// What Esc chooses: Cancel where there is one, otherwise the choice that goes no
// further (OK alone, No, Abort). Esc is also what an ended input reads as, so every
// box must close on it.
int escape_choice(const std::vector<Button>& buttons) {
    for (const Button& b : buttons) {
        if (b.id == button_cancel) return button_cancel;
    }
    for (const Button& b : buttons) {
        if (b.id == button_no || b.id == button_abort) return b.id;
    }
    return buttons.front().id;
}

constexpr uint16_t box_attribute = 0x1F;        // bright white on blue
constexpr uint16_t highlight_attribute = 0x70;  // black on light grey

// Box-drawing characters: of the console's code page, or in UTF-8 where the screen
// shows it (where the code page's bytes could read as other characters).
struct Frame {
    std::string_view horizontal, vertical, top_left, top_right, bottom_left, bottom_right;
};
constexpr Frame code_page_frame{"\xC4", "\xB3", "\xDA", "\xBF", "\xC0", "\xD9"};
constexpr Frame utf8_frame{"\u2500", "\u2502", "\u250C", "\u2510", "\u2514", "\u2518"};

std::string repeated(std::string_view text, int count) {
    std::string all;
    for (int i = 0; i < count; ++i) all += text;
    return all;
}

constexpr int tab_width = 8;

// The text as lines of at most `width` cells: line ends are LF, CR LF or CR; tabs
// become blanks; other control bytes show as blanks so none acts on the screen;
// long lines break at their last blank where there is one.
std::vector<std::string> text_lines(std::string_view text, int width, bool utf8) {
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < text.size(); ++i) {
        char ch = text[i];
        if (ch == '\r' || ch == '\n') {
            if (ch == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            lines.emplace_back();
        } else if (ch == '\t') {
            lines.back().append(tab_width - text_cells(lines.back(), utf8) % tab_width, ' ');
        } else {
            lines.back() += static_cast<unsigned char>(ch) < 32 ? ' ' : ch;
        }
    }
    std::vector<std::string> wrapped;
    for (std::string& line : lines) {
        while (text_cells(line, utf8) > width) {
            const size_t head = head_in_cells(line, width, utf8);
            size_t cut = line.rfind(' ', head);
            if (cut == std::string::npos || cut == 0) cut = std::max(head, first_piece(line, utf8).size);
            wrapped.push_back(line.substr(0, cut));
            line.erase(0, line[cut] == ' ' ? cut + 1 : cut);
        }
        wrapped.push_back(line);
    }
    return wrapped;
}


std::string button_text(const Button& b) { return "[ " + std::string(b.label) + " ]"; }

// The box's place on the screen and its contents.
struct Layout {
    int left = 0;
    int top = 0;
    int width = 0;   // frame included
    int height = 0;  // frame included
    std::string title;
    std::vector<std::string> lines;
    int buttons_col = 0;
    bool utf8 = false;  // the screen shows UTF-8: texts count cells, the frame is UTF-8
};

constexpr int button_gap = 2;

int buttons_width(const std::vector<Button>& buttons) {
    int total = 0;
    for (const Button& b : buttons) total += static_cast<int>(button_text(b).size()) + button_gap;
    return total - button_gap;
}

// The box never reaches the screen's last column or last line, so writing it never
// wraps or scrolls. False when the screen is too small for any box.
bool lay_out(const ConsoleDevice::ScreenInfo& screen, std::string_view text,
             std::string_view caption, const std::vector<Button>& buttons, Layout& layout) {
    const int max_width = screen.width - 2;
    const int max_height = screen.height - 1;
    const int row_width = buttons_width(buttons);
    if (max_width < row_width + 4 || max_height < 5) return false;

    const int max_inner = max_width - 4;  // a frame character and a blank each side
    const bool utf8 = layout.utf8;
    layout.lines = text_lines(text, max_inner, utf8);
    const int max_lines = max_height - 4;  // frame, blank line, buttons
    if (static_cast<int>(layout.lines.size()) > max_lines) layout.lines.resize(max_lines);

    layout.title = printable(caption, ' ', ControlBytes::below_space);
    // The title sits in the top frame line between blanks, after one frame character.
    int inner = std::max(row_width, text_cells(layout.title, utf8) + 1);
    for (const std::string& line : layout.lines) inner = std::max(inner, text_cells(line, utf8));
    inner = std::min(inner, max_inner);
    layout.title.resize(head_in_cells(layout.title, inner - 1, utf8));

    layout.width = inner + 4;
    layout.height = static_cast<int>(layout.lines.size()) + 4;
    layout.left = (screen.width - layout.width) / 2;
    layout.top = (max_height - layout.height) / 2;
    layout.buttons_col = layout.left + 2 + (inner - row_width) / 2;
    return true;
}

void write_at(ConsoleDevice& device, int col, int line, std::string_view bytes, uint16_t attribute) {
    device.set_cursor(col, line);
    device.set_attribute(attribute);
    device.write_console(bytes);
}

void draw_frame(ConsoleDevice& device, const Layout& layout) {
    const Frame& frame = layout.utf8 ? utf8_frame : code_page_frame;
    const int inner = layout.width - 4;
    std::string top(frame.top_left);
    if (layout.title.empty()) {
        top += repeated(frame.horizontal, inner + 2);
    } else {
        top += frame.horizontal;
        top += ' ' + layout.title + ' ';
        top += repeated(frame.horizontal, inner - 1 - text_cells(layout.title, layout.utf8));
    }
    top += frame.top_right;
    write_at(device, layout.left, layout.top, top, box_attribute);

    for (int row = 1; row < layout.height - 1; ++row) {
        std::string_view content;
        if (row - 1 < static_cast<int>(layout.lines.size())) content = layout.lines[row - 1];
        std::string line(frame.vertical);
        line += ' ' + fit_to_cells(content, inner, layout.utf8) + ' ';
        line += frame.vertical;
        write_at(device, layout.left, layout.top + row, line, box_attribute);
    }

    std::string bottom(frame.bottom_left);
    bottom += repeated(frame.horizontal, inner + 2);
    bottom += frame.bottom_right;
    write_at(device, layout.left, layout.top + layout.height - 1, bottom, box_attribute);
}

// Draws the button row with `chosen` highlighted and leaves the cursor on it.
void draw_buttons(ConsoleDevice& device, const Layout& layout, const std::vector<Button>& buttons,
                  size_t chosen) {
    const int line = layout.top + layout.height - 2;
    int col = layout.buttons_col;
    int chosen_col = col;
    for (size_t i = 0; i < buttons.size(); ++i) {
        std::string label = button_text(buttons[i]);
        if (i == chosen) chosen_col = col;
        write_at(device, col, line, label, i == chosen ? highlight_attribute : box_attribute);
        col += static_cast<int>(label.size()) + button_gap;
    }
    device.set_cursor(chosen_col + 2, line);
}


// Reads keys until one chooses a button; `redraw` shows each change of highlight.
template <typename Redraw>
int choose(ConsoleDevice& device, const std::vector<Button>& buttons, size_t chosen, Redraw redraw) {
    redraw(chosen);
    for (;;) {
        int key = device.read_key();
        if (is_key_prefix(key)) {
            int code = device.read_key();
            if (code == key_left || code == key_up) {
                chosen = (chosen + buttons.size() - 1) % buttons.size();
                redraw(chosen);
            } else if (code == key_right || code == key_down) {
                chosen = (chosen + 1) % buttons.size();
                redraw(chosen);
            }
            continue;
        }
        if (key == key_enter || key == key_space) return buttons[chosen].id;
        if (key == key_escape || key == key_ctrl_c) return escape_choice(buttons);
        if (key == key_tab) {
            chosen = (chosen + 1) % buttons.size();
            redraw(chosen);
            continue;
        }
        for (const Button& b : buttons) {
            if (ascii_upper(static_cast<unsigned char>(key)) == static_cast<unsigned char>(b.label.front())) return b.id;
        }
    }
}

}  // namespace

int show_message_box(ConsoleDevice& device, std::string_view text, std::string_view caption,
                     uint32_t style) {
    const std::vector<Button> buttons = buttons_for(style);
    size_t first = (style >> 8) & 3;
    if (first >= buttons.size()) first = 0;

    ConsoleDevice::ScreenInfo screen;
    Layout layout;
    layout.utf8 = device.shows_utf8();
    if (device.output_is_file() || !device.read_info(screen) ||
        !lay_out(screen, text, caption, buttons, layout)) {
        return choose(device, buttons, first, [](size_t) {});
    }

    OverlayScope overlay(device);
    draw_frame(device, layout);
    return choose(device, buttons, first,
                  [&](size_t chosen) { draw_buttons(device, layout, buttons, chosen); });
}
