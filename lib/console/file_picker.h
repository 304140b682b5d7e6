#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lib/console/file_filter.h"
#include "platform/console_device.h"
#include "platform/file_system.h"

// What the picker shows: a title, the file types (the first in force; none shows
// every file) and a note of `note_rows` lines at the bottom.
struct PickerRequest {
    std::string title;
    std::vector<FileType> types;
    std::string note;
    int note_rows = 0;
};

// The files chosen: their folder, absolute and ending with "/", and their names.
struct PickerChoice {
    std::string folder;
    std::vector<std::string> names;
};

// Lets the user choose existing files on the console, starting in the current folder,
// and puts the screen back afterwards. Nothing on cancel, or when there is no screen.
std::optional<PickerChoice> pick_files(ConsoleDevice& console, FileSystem& files, const PickerRequest& request);
