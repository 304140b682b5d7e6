/*
 * Draws a full-screen file chooser on the console and hands back a folder and the chosen names.
 * pick_files checks for a screen of at least 20 by 5 cells, holds an OverlayScope while it runs,
 * and runs a Picker. The Picker keeps the folder path, the listed items with their marks, the
 * highlighted index and the first row shown. Each key changes that state, and the whole screen is
 * redrawn before the next key is read. Rows from the top are the title bar, the folder line, the
 * list, the note and the help bar; any reload of the folder drops the marks.
 */
#include "lib/console/file_picker.h"

#include <algorithm>

#include "lib/glue/ascii_text.h"
#include "platform/ascii_case.h"
#include "platform/key_codes.h"
#include "platform/text_cells.h"

namespace {

constexpr uint16_t plain_colour = 0x07;
constexpr uint16_t folder_colour = 0x0F;
constexpr uint16_t marked_colour = 0x0A;
constexpr uint16_t bar_colour = 0x1F;
constexpr uint16_t highlight_colour = 0x70;

constexpr const char* help_text = "Enter open  Space mark  Tab type  Bksp up  Esc cancel";

// Bytes that would move the cursor are shown as "?".
std::string shown_name(std::string_view text) {
    return printable(text, '?', ControlBytes::below_space_and_del);
}

// Compares case-folded first and breaks ties by byte order, so the order is strict: "a" comes
// before "B", and "B" before "b".
bool sorts_before(const std::string& a, const std::string& b) {
    auto folded_less = [](char x, char y) { return ascii_lower(x) < ascii_lower(y); };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), folded_less)) return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), folded_less)) return false;
    return a < b;
}

// Always gives at least one line, one empty line for an empty note. A CR is dropped wherever it
// stands, so CR LF ends a line like LF, and a lone CR breaks nothing.
std::vector<std::string> split_lines(std::string_view text) {
    std::vector<std::string> lines(1);
    for (char byte : text) {
        if (byte == '\n') {
            lines.emplace_back();
        } else if (byte != '\r') {
            lines.back() += byte;
        }
    }
    return lines;
}

class Picker {
public:
    // note_rows is clamped to 0 through height-4, so list_rows_ is at least 1 beside the three
    // fixed rows. With height 25 and note_rows 30, there are 21 note rows and 1 list row.
    Picker(ConsoleDevice& console, FileSystem& files, const PickerRequest& request, int width, int height)
        : console_(console),
          files_(files),
          request_(request),
          width_(width),
          height_(height),
          note_rows_(std::clamp(request.note_rows, 0, height - 4)),
          list_rows_(height - 3 - note_rows_),
          note_lines_(split_lines(request.note)),
          folder_(files.current_folder()),
          utf8_(console.shows_utf8()) {}

    // After a prefix code, the extended key's code is read at once and only moves the highlight.
    // Enter leaves the loop only when accept returns a choice, since entering a folder returns
    // nothing.
    std::optional<PickerChoice> run() {
        load_folder("");
        for (;;) {
            draw();
            int code = console_.read_key();
            if (is_key_prefix(code)) {
                move_by_key(console_.read_key());
                continue;
            }
            switch (code) {
                case key_escape:
                case key_ctrl_c: return std::nullopt;
                case key_enter:
                    if (auto choice = accept()) return choice;
                    break;
                case key_backspace: go_up(); break;
                case key_tab:
                    if (!request_.types.empty()) {
                        // Tab cycles through the types and wraps to the first. The reload clears
                        // marks and puts the highlight on the top row.
                        type_ = (type_ + 1) % request_.types.size();
                        load_folder("");
                    }
                    break;
                case key_space: toggle_mark(); break;
                default: break;
            }
        }
    }

private:
    struct Item {
        std::string name;
        bool is_folder = false;
        bool marked = false;
    };

    // The root is exactly "/". go_up and enter rely on the folder path ending in "/".
    bool at_root() const { return folder_ == "/"; }

    // Lists the folder: ".." first unless at the root, then folders, then the files
    // of the type in force; `select` names the item to highlight.
    void load_folder(const std::string& select) {
        std::vector<Item> folders;
        std::vector<Item> listed_files;
        // Empty names, and all names starting with ".", are skipped, and so are any "." and ".."
        // entries. ".." is added back by hand.
        for (FileSystem::FolderItem& entry : files_.list_folder(folder_)) {
            if (entry.name.empty() || entry.name[0] == '.') continue;
            if (entry.is_folder) {
                folders.push_back({std::move(entry.name), true});
            } else if (request_.types.empty() || request_.types[type_].matches(entry.name)) {
                listed_files.push_back({std::move(entry.name), false});
            }
        }
        auto by_name = [](const Item& a, const Item& b) { return sorts_before(a.name, b.name); };
        std::sort(folders.begin(), folders.end(), by_name);
        std::sort(listed_files.begin(), listed_files.end(), by_name);
        items_.clear();
        // ".." is kept out of the sort so it stays at index 0.
        if (!at_root()) items_.push_back({"..", true});
        items_.insert(items_.end(), folders.begin(), folders.end());
        items_.insert(items_.end(), listed_files.begin(), listed_files.end());
        highlight_ = 0;
        // With no item named `select`, as for "", the highlight stays on the first item.
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (items_[i].name == select) highlight_ = static_cast<int>(i);
        }
        // Resetting the scroll before move_to brings the highlighted folder into view, even one
        // far down the list.
        first_shown_ = 0;
        move_to(highlight_);
    }

    void enter(const std::string& name) {
        if (name == "..") {
            go_up();
            return;
        }
        // The name gets a trailing "/" so the path keeps the form go_up cuts.
        folder_ += name + "/";
        load_folder("");
    }

    void go_up() {
        if (at_root()) return;
        // For "/home/user/", left is "/home/user" and the cut falls at 5. came_from is "user", and
        // the reload of "/home/" highlights it.
        std::string left = folder_.substr(0, folder_.size() - 1);
        std::size_t cut = left.rfind('/');
        std::string came_from = left.substr(cut + 1);
        folder_ = left.substr(0, cut + 1);
        load_folder(came_from);
    }

    // Marked files take precedence: all of them are returned, even with the highlight on a folder.
    // With none marked, a highlighted folder is entered and a highlighted file is returned alone.
    std::optional<PickerChoice> accept() {
        PickerChoice choice{folder_, {}};
        for (const Item& item : items_) {
            if (item.marked) choice.names.push_back(item.name);
        }
        if (!choice.names.empty()) return choice;
        if (items_.empty()) return std::nullopt;
        const Item& item = items_[highlight_];
        if (item.is_folder) {
            enter(item.name);
            return std::nullopt;
        }
        choice.names.push_back(item.name);
        return choice;
    }

    // Folders, ".." included, cannot be marked. Moving down afterwards lets repeated Spaces mark a
    // run of files.
    void toggle_mark() {
        if (items_.empty() || items_[highlight_].is_folder) return;
        items_[highlight_].marked = !items_[highlight_].marked;
        move_to(highlight_ + 1);
    }

    void move_by_key(int code) {
        switch (code) {
            case key_up: move_to(highlight_ - 1); break;
            case key_down: move_to(highlight_ + 1); break;
            // Page keys move by a whole list height, and move_to clamps them at the ends.
            case key_page_up: move_to(highlight_ - list_rows_); break;
            case key_page_down: move_to(highlight_ + list_rows_); break;
            case key_home: move_to(0); break;
            case key_end: move_to(static_cast<int>(items_.size()) - 1); break;
            default: break;
        }
    }

    void move_to(int index) {
        // std::max keeps the clamp's bounds valid on an empty list, leaving the highlight at 0.
        highlight_ = std::clamp(index, 0, std::max(0, static_cast<int>(items_.size()) - 1));
        if (highlight_ < first_shown_) first_shown_ = highlight_;
        // Scrolls only as far as needed. With 10 list rows and the highlight moved to 15,
        // first_shown_ becomes 6, so item 15 shows on the last row.
        if (highlight_ >= first_shown_ + list_rows_) first_shown_ = highlight_ - list_rows_ + 1;
    }

    void draw_line(int row, uint16_t attribute, const std::string& text) {
        // The bottom-right cell is never written, so the screen cannot scroll.
        int width = row == height_ - 1 ? width_ - 1 : width_;
        const std::string line = fit_to_cells(shown_name(text), width, utf8_);
        console_.set_cursor(0, row);
        console_.set_attribute(attribute);
        console_.write_console(line);
        // The skipped last cell still gets the bar's attribute, so the help bar spans the full
        // width.
        if (row == height_ - 1) console_.paint_cell(width_ - 1, row, attribute);
    }

    void draw() {
        draw_line(0, bar_colour, " " + request_.title);
        std::string type;
        if (!request_.types.empty()) type = "  [" + request_.types[type_].description + "]";
        std::string folder = folder_;
        // room leaves one cell for the leading blank. With width 40 and "  [Subtitles]" taking 13
        // cells, room is 26, so a 50-cell folder shows as "..." plus its last 23 cells. At a room
        // of 3 or less the folder is left out.
        const int room = std::max(width_ - text_cells(type, utf8_) - 1, 0);
        if (text_cells(folder, utf8_) > room) {
            folder = room > 3 ? "..." + folder.substr(tail_in_cells(folder, room - 3, utf8_)) : "";
        }
        draw_line(1, plain_colour, " " + folder + type);
        for (int row = 0; row < list_rows_; ++row) {
            int index = first_shown_ + row;
            if (index >= static_cast<int>(items_.size())) {
                draw_line(2 + row, plain_colour, "");
                continue;
            }
            const Item& item = items_[index];
            std::string text = std::string(item.marked ? " * " : "   ") + item.name + (item.is_folder ? "/" : "");
            // A highlighted row takes precedence over marked, marked over folder.
            uint16_t colour = index == highlight_ ? highlight_colour
                              : item.marked       ? marked_colour
                              : item.is_folder    ? folder_colour
                                                  : plain_colour;
            draw_line(2 + row, colour, text);
        }
        for (int row = 0; row < note_rows_; ++row) {
            std::size_t line = static_cast<std::size_t>(row);
            draw_line(2 + list_rows_ + row, plain_colour, line < note_lines_.size() ? note_lines_[line] : "");
        }
        draw_line(height_ - 1, bar_colour, std::string(" ") + help_text);
        // Leaves the cursor on the highlighted row, at the column after the first blank.
        console_.set_cursor(1, 2 + highlight_ - first_shown_);
    }

    ConsoleDevice& console_;
    FileSystem& files_;
    // Held by reference, so the request must outlive the Picker, as it does within pick_files.
    const PickerRequest& request_;
    int width_;
    int height_;
    int note_rows_;
    int list_rows_;
    std::vector<std::string> note_lines_;
    std::string folder_;
    // Index into request_.types, read only when the list is not empty.
    std::size_t type_ = 0;
    std::vector<Item> items_;
    int highlight_ = 0;
    // Index of the item shown on the first list row.
    int first_shown_ = 0;
    bool utf8_;  // the screen shows UTF-8: names count cells
};

}  // namespace

std::optional<PickerChoice> pick_files(ConsoleDevice& console, FileSystem& files, const PickerRequest& request) {
    ConsoleDevice::ScreenInfo info;
    // Five rows is the least that leaves room for one list row.
    if (console.output_is_file() || !console.read_info(info) || info.width < 20 || info.height < 5) {
        return std::nullopt;
    }
    OverlayScope overlay(console);
    return Picker(console, files, request, info.width, info.height).run();
}
