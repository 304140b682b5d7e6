/*
 * Splits what follows "X:" and any root separator at each separator, keeping each text with its
 * end index.
 */
#include "platform/drive_path_names.h"

std::vector<DrivePathName> drive_path_names(std::string_view drive_path) {
    std::vector<DrivePathName> names;
    std::size_t start = drive_path.size() > 2 && is_path_separator(drive_path[2]) ? 3 : 2;
    while (start < drive_path.size()) {
        std::size_t end = start;
        while (end < drive_path.size() && !is_path_separator(drive_path[end])) ++end;
        names.push_back({drive_path.substr(start, end - start), end});
        // Past a final separator start equals size, so no empty name follows.
        start = end + 1;
    }
    return names;
}
