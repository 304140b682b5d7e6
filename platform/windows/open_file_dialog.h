#pragma once

#include <optional>
#include <string>
#include <vector>

// The files chosen in the open-file dialog: their folder, ending with "\", and
// their names.
struct OpenFileChoice {
    std::string folder;
    std::vector<std::string> names;
};

// Shows the system's open-file dialog for existing files, several allowed, with
// `filter` (pairs of description and pattern, each ended by a zero byte, then one
// more zero byte) and, when `note_rows` is not 0, `note` in an area of that many
// text lines at the bottom; the dialog is centred on the screen. Nothing on cancel
// or failure.
std::optional<OpenFileChoice> open_file_dialog(const std::string& title, const std::string& filter,
                                               const std::string& note, int note_rows);
