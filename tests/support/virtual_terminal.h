#pragma once

#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

// A terminal emulator in memory: takes the bytes a program writes and keeps the
// screen a person would see, with the answers the terminal sends back.
class VirtualTerminal {
public:
    VirtualTerminal(int lines, int columns);
    ~VirtualTerminal();
    VirtualTerminal(const VirtualTerminal&) = delete;
    VirtualTerminal& operator=(const VirtualTerminal&) = delete;

    void feed(std::string_view bytes);
    // What the terminal answered (cursor reports) since the last call.
    std::string take_answers();

    // One line as UTF-8, trailing blanks dropped.
    std::string row(int line) const;
    // One cell's character and those combined with it, as UTF-8; empty for the right
    // half of a wide character.
    std::string text_at(int col, int line) const;
    // A cell's colours as the console attribute's 4-bit codes; -1 for the terminal's
    // default colour.
    int foreground(int col, int line) const;
    int background(int col, int line) const;
    int cursor_col() const;
    int cursor_line() const;
    bool cursor_visible() const { return cursor_visible_; }
    const std::string& title() const { return title_; }
    // The colours for new text are the terminal's own (nothing left set).
    bool pen_is_default() const;

private:
    static int on_property(int property, void* value, void* self);

    VTerm* terminal_;
    VTermScreen* screen_;
    std::string answers_;
    bool cursor_visible_ = true;
    std::string title_;
};
