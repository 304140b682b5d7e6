#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/cell_screen.h"
#include "platform/console_device.h"
#include "platform/screen_renderer.h"

// The console of the process: the terminal on standard output, drawn from a model
// of its cells, or, when standard output is not a terminal, redirected output that
// receives the text bytes only. Keys come from standard input: decoded terminal
// keys, or each byte of a pipe or file (LF is Enter, the end is Esc).
class TerminalConsole : public ConsoleDevice {
public:
    TerminalConsole();

    bool output_is_file() const override { return model_ == nullptr; }
    bool shows_utf8() const override { return model_ && model_->utf8(); }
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
    bool input_ended() const override { return input_ended_ && !keyboard_; }
    // On the terminal's alternate screen, over a redraw of the known cells; the end
    // goes back to the main screen and the model as it was.
    void begin_overlay() override;
    void end_overlay() override;

    // Sends what is pending; at exit also ends open overlays and gives the terminal its
    // settings back.
    void flush();
    void finish();

private:
    // Sends pending output when there is much of it or the last send is a while ago,
    // so a busy script's text shows without a send for every step.
    void send_when_due();
    void read_keys();

    std::unique_ptr<CellScreen> model_;  // null when redirected
    std::unique_ptr<ScreenRenderer> renderer_;
    std::vector<CellScreen> overlays_;  // the model at each open begin_overlay
    std::string out_;
    std::chrono::steady_clock::time_point last_send_;
    bool keyboard_ = false;  // standard input is a terminal
    bool input_ended_ = false;
    std::string input_;      // bytes read and not yet decoded
    std::deque<int> keys_;
};

// The process's one terminal device, made on first use.
TerminalConsole& terminal_console();
