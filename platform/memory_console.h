#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/cell_screen.h"
#include "platform/console_device.h"

// A console held in memory: a screen of cells and a script of keys. With
// `redirected`, it stands for output sent to a file: the bytes are kept in
// `output()` and every screen operation fails without effect.
class MemoryConsole : public ConsoleDevice {
public:
    struct Options {
        int width = 80;
        int height = 25;
        int cursor_col = 0;
        int cursor_line = 0;
        uint16_t attribute = 7;
        bool redirected = false;
        bool utf8 = false;      // the screen shows UTF-8 text as its characters
        bool keyboard = true;   // false: the keys stand for the bytes of a pipe
    };

    MemoryConsole() : MemoryConsole(Options{}) {}
    explicit MemoryConsole(const Options& options);

    // Keys read_key gives, in order; when they run out it gives 27 (Esc), and the
    // input counts as ended until keys are added.
    void add_keys(std::initializer_list<int> keys);
    void add_text_keys(std::string_view text);
    std::size_t keys_left() const { return keys_.size(); }

    CellScreen& screen() { return screen_; }
    const CellScreen& screen() const { return screen_; }
    // Bytes written while redirected.
    const std::string& output() const { return output_; }
    int cursor_size() const { return cursor_size_; }
    bool cursor_visible() const { return cursor_visible_; }
    const std::string& title() const { return title_; }
    // Overlays begun and not yet ended.
    std::size_t overlays_open() const { return overlays_.size(); }

    bool output_is_file() const override { return redirected_; }
    bool shows_utf8() const override { return !redirected_ && screen_.utf8(); }
    bool read_info(ScreenInfo& info) override;
    void set_cursor(int col, int line) override;
    void set_attribute(uint16_t attribute) override;
    void write_stdout(std::string_view bytes) override;
    bool write_console(std::string_view bytes) override;
    void paint_cell(int col, int line, uint16_t attribute) override;
    void scroll(int left, int top, int right, int bottom, int to_col, int to_line, char fill,
                uint16_t attribute) override;
    void set_cursor_shape(int size, bool visible) override;
    void set_title(std::string_view title) override;
    int read_key() override;
    bool keys_from_keyboard() const override { return keyboard_; }
    bool input_ended() const override { return input_ended_; }
    void begin_overlay() override;
    void end_overlay() override;

private:
    bool redirected_;
    bool keyboard_;
    CellScreen screen_;
    std::string output_;
    std::deque<int> keys_;
    bool input_ended_ = false;
    int cursor_size_ = 25;
    bool cursor_visible_ = true;
    std::string title_;
    std::vector<CellScreen> overlays_;  // the screen at each open begin_overlay
};
