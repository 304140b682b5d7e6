/*
 * Wraps libvterm: bytes fed in update its screen layer, its output callback gathers the terminal's
 * answers into answers_ for take_answers, and the settermprop callback records the cursor's
 * visibility and the title. The queries read cells from the screen and the cursor and pen from the
 * state layer, converting colours to console codes with console_colour.
 */
#include "tests/support/virtual_terminal.h"

#include <vterm.h>

#include "platform/utf8.h"

namespace {

// What the emulator keeps in the cell after a wide character.
constexpr uint32_t wide_right_half = static_cast<uint32_t>(-1);

// Console colour code (blue, green, red, intensity bits) of a palette index.
int console_colour(const VTermColor& colour, bool foreground) {
    // Colours that are neither default nor among the 16 indexed ones give -2. Red and blue swap
    // bits: ANSI index 9 (bright red) gives (1 << 2) | 0 | 0 | 8 = 12.
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
        return -1;
    }
    if (!VTERM_COLOR_IS_INDEXED(&colour) || colour.indexed.idx > 15) return -2;
    const int index = colour.indexed.idx;
    return ((index & 1) << 2) | (index & 2) | ((index & 4) >> 2) | (index & 8);
}

// VTermPos holds the row first, so line comes before col.
VTermScreenCell cell_at(VTermScreen* screen, int col, int line) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen, VTermPos{line, col}, &cell);
    return cell;
}

}  // namespace

// Returning 1 tells libvterm the property was taken; other properties are ignored, as is a null
// title.
int VirtualTerminal::on_property(int property, void* value, void* self) {
    auto* terminal = static_cast<VirtualTerminal*>(self);
    const auto* v = static_cast<VTermValue*>(value);
    if (property == VTERM_PROP_CURSORVISIBLE) terminal->cursor_visible_ = v->boolean != 0;
    if (property == VTERM_PROP_TITLE && v->string != nullptr) terminal->title_ = v->string;
    return 1;
}

VirtualTerminal::VirtualTerminal(int lines, int columns)
    : terminal_(vterm_new(lines, columns)), screen_(vterm_obtain_screen(terminal_)) {
    vterm_set_utf8(terminal_, 1);
    // Every answer is appended until take_answers empties it.
    vterm_output_set_callback(
        terminal_,
        [](const char* bytes, size_t length, void* self) {
            static_cast<VirtualTerminal*>(self)->answers_.append(bytes, length);
        },
        this);
    // One static callback table serves all instances; each instance's data reaches the callbacks
    // through the `this` user pointer.
    static const VTermScreenCallbacks callbacks = [] {
        VTermScreenCallbacks c{};
        c.settermprop = [](VTermProp property, VTermValue* value, void* self) {
            return on_property(property, value, self);
        };
        return c;
    }();
    vterm_screen_set_callbacks(screen_, &callbacks, this);
    // The alternate screen is followed when a program switches to it; the hard reset sets the
    // screen up before any bytes arrive.
    vterm_screen_enable_altscreen(screen_, 1);
    vterm_screen_reset(screen_, 1);
}

VirtualTerminal::~VirtualTerminal() { vterm_free(terminal_); }

void VirtualTerminal::feed(std::string_view bytes) {
    vterm_input_write(terminal_, bytes.data(), bytes.size());
}

std::string VirtualTerminal::take_answers() {
    std::string answers;
    // The swap leaves answers_ empty for the next answers.
    answers.swap(answers_);
    return answers;
}

std::string VirtualTerminal::row(int line) const {
    int lines = 0;
    int columns = 0;
    vterm_get_size(terminal_, &lines, &columns);
    std::string text;
    for (int col = 0; col < columns; ++col) text += text_at(col, line);
    // A blank row has no non-blank, so npos + 1 wraps to 0 and the whole row is erased, giving "".
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string VirtualTerminal::text_at(int col, int line) const {
    const VTermScreenCell cell = cell_at(screen_, col, line);
    // The right half of a wide character adds nothing, so a row holds the character once; an empty
    // cell reads as a blank.
    if (cell.chars[0] == wide_right_half) return "";
    if (cell.chars[0] == 0) return " ";
    std::string text;
    // The cell's own character is followed by the ones combined with it, up to the first 0.
    for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) append_utf8(text, cell.chars[i]);
    return text;
}

int VirtualTerminal::foreground(int col, int line) const {
    return console_colour(cell_at(screen_, col, line).fg, true);
}

int VirtualTerminal::background(int col, int line) const {
    return console_colour(cell_at(screen_, col, line).bg, false);
}

int VirtualTerminal::cursor_col() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &position);
    return position.col;
}

int VirtualTerminal::cursor_line() const {
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(terminal_), &position);
    return position.row;
}

// True only when both the pen's foreground and background are the terminal's defaults.
bool VirtualTerminal::pen_is_default() const {
    VTermState* state = vterm_obtain_state(terminal_);
    VTermValue foreground{};
    VTermValue background{};
    vterm_state_get_penattr(state, VTERM_ATTR_FOREGROUND, &foreground);
    vterm_state_get_penattr(state, VTERM_ATTR_BACKGROUND, &background);
    return VTERM_COLOR_IS_DEFAULT_FG(&foreground.color) &&
           VTERM_COLOR_IS_DEFAULT_BG(&background.color);
}
