/*
 * Implements a console kept in memory for tests. Writes go to a CellScreen, or to an output string
 * when redirected, and in that mode the screen calls do nothing or return false. Keys come from a
 * queue that add_keys and add_text_keys fill; an empty queue yields Esc and marks input ended
 * until keys are added again. begin_overlay pushes a whole copy of the screen and end_overlay pops
 * it back, so overlays nest last-in, first-out.
 */
#include "platform/memory_console.h"

#include "platform/key_codes.h"

MemoryConsole::MemoryConsole(const Options& options)
    : redirected_(options.redirected),
      keyboard_(options.keyboard),
      screen_(options.width, options.height, options.attribute, true) {
    screen_.set_utf8(options.utf8);
    screen_.set_cursor(options.cursor_col, options.cursor_line);
}

void MemoryConsole::add_keys(std::initializer_list<int> keys) {
    keys_.insert(keys_.end(), keys.begin(), keys.end());
    input_ended_ = false;
}

void MemoryConsole::add_text_keys(std::string_view text) {
    // Each byte goes through unsigned char, so bytes above 127 give key codes 128 to 255 rather
    // than negative numbers.
    for (char byte : text) keys_.push_back(static_cast<unsigned char>(byte));
    input_ended_ = false;
}

bool MemoryConsole::read_info(ScreenInfo& info) {
    if (redirected_) return false;
    info.width = screen_.width();
    info.height = screen_.height();
    info.cursor_col = screen_.cursor_col();
    info.cursor_line = screen_.cursor_line();
    info.attribute = screen_.attribute();
    return true;
}

void MemoryConsole::set_cursor(int col, int line) {
    if (!redirected_) screen_.set_cursor(col, line);
}

void MemoryConsole::set_attribute(uint16_t attribute) {
    if (!redirected_) screen_.set_attribute(attribute);
}

void MemoryConsole::write_stdout(std::string_view bytes) {
    if (redirected_) {
        output_ += bytes;
    } else {
        screen_.write(bytes);
    }
}

bool MemoryConsole::write_console(std::string_view bytes) {
    if (redirected_) return false;
    screen_.write(bytes);
    return true;
}

void MemoryConsole::paint_cell(int col, int line, uint16_t attribute) {
    // Cells off the screen are ignored. Only the attribute changes; the character stays.
    if (redirected_ || !screen_.contains(col, line)) return;
    CellScreen::Cell cell = screen_.cell(col, line);
    cell.attribute = attribute;
    screen_.set_cell(col, line, cell);
}

void MemoryConsole::scroll(int left, int top, int right, int bottom, int to_col, int to_line,
                           char fill, uint16_t attribute) {
    if (!redirected_) screen_.scroll(left, top, right, bottom, to_col, to_line, fill, attribute);
}

void MemoryConsole::set_cursor_shape(int size, bool visible) {
    if (redirected_) return;
    cursor_size_ = size;
    cursor_visible_ = visible;
}

void MemoryConsole::set_title(std::string_view title) {
    if (!redirected_) title_ = title;
}

int MemoryConsole::read_key() {
    if (keys_.empty()) {
        input_ended_ = true;
        return key_escape;
    }
    int key = keys_.front();
    keys_.pop_front();
    return key;
}

void MemoryConsole::begin_overlay() {
    // When redirected nothing is pushed, and end_overlay on an empty stack returns without change.
    if (!redirected_) overlays_.push_back(screen_);
}

void MemoryConsole::end_overlay() {
    if (overlays_.empty()) return;
    // The current screen is replaced whole, text and cursor alike, by the copy saved at the
    // matching begin_overlay.
    screen_ = std::move(overlays_.back());
    overlays_.pop_back();
}
