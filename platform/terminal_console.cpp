/*
 * Implements the process console on a POSIX terminal. Text, cursor, colour and scroll calls change
 * the CellScreen model, and flush has the ScreenRenderer append the changed cells to out_ before
 * writing it out. When standard output is not a terminal there is no model, and text bytes go to
 * out_ unchanged. Output goes out in batches through send_when_due, and read_key flushes before it
 * waits for input. Keys are decoded from standard input, with the keyboard in raw mode only while
 * a read is in progress.
 */
#include "platform/terminal_console.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "platform/escape_sequences.h"
#include "platform/key_codes.h"
#include "platform/terminal_io.h"
#include "platform/terminal_keys.h"

namespace {

constexpr int max_width = 255;   // the console layer counts columns and lines in 8 bits
constexpr int max_height = 256;
constexpr uint16_t start_attribute = 7;
constexpr int cursor_query_ms = 300;
constexpr int escape_wait_ms = 40;
// send_when_due sends once 8192 bytes are pending or 30 ms have passed since the last send.
constexpr std::size_t output_batch = 8192;
constexpr auto send_interval = std::chrono::milliseconds(30);
// Built at compile time, so the signal handler's view of it stays valid for the life of the
// process.
constexpr auto signal_reset = escape::joined(escape::reset_colours, escape::cursor_shown);

void finish_at_exit() { terminal_console().finish(); }

}  // namespace

TerminalConsole::TerminalConsole() {
    keyboard_ = ::isatty(STDIN_FILENO) == 1;
    if (::isatty(STDOUT_FILENO) == 1) {
        // An unknown size falls back to TerminalSize's 80 by 25. The model is clamped to 1-255
        // columns and 2-256 lines, while the renderer gets the real size for wrapping and scroll
        // regions.
        const TerminalSize size = terminal_size(STDOUT_FILENO).value_or(TerminalSize{});
        const int width = std::clamp(size.columns, 1, max_width);
        const int height = std::clamp(size.lines, 2, max_height);
        std::string typed_ahead;
        // Without a reply, the cursor is taken to be at the start of the bottom line. Bytes typed
        // during the query become input only when standard input is the keyboard.
        const CursorPosition cursor =
            query_cursor(cursor_query_ms, typed_ahead).value_or(CursorPosition{0, height - 1});
        if (keyboard_) input_ = typed_ahead;
        model_ = std::make_unique<CellScreen>(width, height, start_attribute, false);
        model_->set_utf8(locale_is_utf8());
        model_->set_cursor(cursor.col, cursor.line);
        model_->set_scroll_hook([this] {
            scroll(0, 1, model_->width() - 1, model_->height() - 1, 0, 0, ' ',
                   model_->attribute());
        });
        renderer_ = std::make_unique<ScreenRenderer>(width, height, std::max(size.columns, 1),
                                                     std::max(size.lines, 1), model_->utf8());
        restore_on_signals(escape::view(signal_reset));
    } else if (keyboard_) {
        restore_on_signals("");
    }
    if (keyboard_) set_keyboard_mode(KeyboardMode::quiet);
    // finish runs at exit to end overlays and give back colours, cursor, title and keyboard.
    std::atexit(finish_at_exit);
}

bool TerminalConsole::read_info(ScreenInfo& info) {
    if (!model_) return false;
    info.width = model_->width();
    info.height = model_->height();
    info.cursor_col = model_->cursor_col();
    info.cursor_line = model_->cursor_line();
    info.attribute = model_->attribute();
    return true;
}

void TerminalConsole::set_cursor(int col, int line) {
    if (!model_) return;
    model_->set_cursor(col, line);
    send_when_due();
}

void TerminalConsole::set_attribute(uint16_t attribute) {
    if (model_) model_->set_attribute(attribute);
}

void TerminalConsole::write_stdout(std::string_view bytes) {
    if (model_) {
        model_->write(bytes);
        return;
    }
    out_ += bytes;
    send_when_due();
}

bool TerminalConsole::write_console(std::string_view bytes) {
    if (!model_) return false;
    model_->write(bytes);
    return true;
}

void TerminalConsole::paint_cell(int col, int line, uint16_t attribute) {
    if (!model_ || !model_->contains(col, line)) return;
    CellScreen::Cell cell = model_->cell(col, line);
    cell.attribute = attribute;
    model_->set_cell(col, line, cell);
}

void TerminalConsole::scroll(int left, int top, int right, int bottom, int to_col, int to_line,
                             char fill, uint16_t attribute) {
    if (!model_) return;
    bottom = std::min(bottom, model_->height() - 1);
    // Whole lines moving up become the terminal's own scrolling; the rest is redrawn.
    if (left <= 0 && right >= model_->width() - 1 && to_col == 0 && to_line >= 0 &&
        to_line < top && top <= bottom && fill == ' ') {
        // Rendering first brings the terminal up to the model, so the terminal's scroll moves the
        // right cells. For example, top 1, to_line 0, bottom 24 becomes scroll_up(0, 24, 1).
        renderer_->render(*model_, out_);
        renderer_->scroll_up(to_line, bottom, top - to_line, attribute, out_);
    }
    // The model is scrolled in every case; when the terminal did not scroll, the next render
    // redraws the moved cells.
    model_->scroll(left, top, right, bottom, to_col, to_line, fill, attribute);
}

void TerminalConsole::set_cursor_shape(int size, bool visible) {
    if (model_) renderer_->set_cursor_shape(size, visible);
}

void TerminalConsole::set_title(std::string_view title) {
    if (model_) renderer_->set_title(title, out_);
}

void TerminalConsole::begin_overlay() {
    if (!model_) return;
    // Only the first overlay switches screens: pending main-screen changes are drawn first, and
    // flush then draws the model on the blank alternate screen.
    if (overlays_.empty()) {
        renderer_->render(*model_, out_);
        renderer_->enter_alternate(out_);
        flush();
        set_alternate_screen_shown(true);
    }
    overlays_.push_back(*model_);
}

void TerminalConsole::end_overlay() {
    if (overlays_.empty()) return;
    *model_ = std::move(overlays_.back());
    overlays_.pop_back();
    // Leaving restores the renderer's copy of the main screen, so flush sends only the cells where
    // the restored model differs.
    if (overlays_.empty()) {
        renderer_->leave_alternate(out_);
        flush();
        set_alternate_screen_shown(false);
    }
}

void TerminalConsole::send_when_due() {
    if (out_.size() >= output_batch || std::chrono::steady_clock::now() - last_send_ >= send_interval) {
        flush();
    }
}

void TerminalConsole::flush() {
    if (model_) renderer_->render(*model_, out_);
    write_all(STDOUT_FILENO, out_);
    out_.clear();
    last_send_ = std::chrono::steady_clock::now();
}

void TerminalConsole::finish() {
    while (!overlays_.empty()) end_overlay();
    if (model_) {
        renderer_->render(*model_, out_);
        renderer_->finish(out_);
    }
    flush();
    restore_keyboard();
}

void TerminalConsole::read_keys() {
    if (input_ended_) {
        keys_.push_back(key_escape);
        return;
    }
    char bytes[256];
    if (!keyboard_) {
        const ssize_t count = ::read(STDIN_FILENO, bytes, 1);
        if (count <= 0) {
            input_ended_ = true;
            keys_.push_back(key_escape);
        } else {
            keys_.push_back(bytes[0] == '\n' ? int{key_enter} : static_cast<unsigned char>(bytes[0]));
        }
        return;
    }
    // Raw mode lasts only for the read, so Ctrl-C arrives here as a key and interrupts at other
    // times.
    set_keyboard_mode(KeyboardMode::raw);
    const auto read_more = [&] {
        const ssize_t count = ::read(STDIN_FILENO, bytes, sizeof bytes);
        if (count > 0) input_.append(bytes, static_cast<std::size_t>(count));
        return count > 0;
    };
    std::vector<int> keys;
    // Decoding can use up bytes without giving a key (an unknown sequence), so reading goes on
    // until at least one key comes.
    while (keys.empty()) {
        if (input_.empty() && !read_more()) {
            input_ended_ = true;
            keys.push_back(key_escape);
            break;
        }
        std::size_t used = decode_key(input_, false, keys);
        if (used == 0) {
            // The start of an escape sequence: its rest follows at once, or it was Esc.
            if (wait_readable(STDIN_FILENO, escape_wait_ms) && read_more()) continue;
            // If nothing more arrived within 40 ms, the bytes are decoded as they stand, and a
            // lone ESC becomes Esc.
            used = decode_key(input_, true, keys);
        }
        input_.erase(0, used);
    }
    set_keyboard_mode(KeyboardMode::quiet);
    keys_.insert(keys_.end(), keys.begin(), keys.end());
}

int TerminalConsole::read_key() {
    if (keys_.empty()) {
        flush();
        read_keys();
    }
    const int key = keys_.front();
    keys_.pop_front();
    return key;
}

TerminalConsole& terminal_console() {
    // Made with new and never deleted, so finish_at_exit can still use it while the process exits.
    static TerminalConsole* const device = new TerminalConsole();
    return *device;
}

ConsoleDevice& native_console_device() { return terminal_console(); }
