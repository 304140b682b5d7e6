#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// "\" or "/": what separates the names of a drive path.
constexpr bool is_path_separator(char byte) {
    return byte == '\\' || byte == '/';
}

// A name of a drive path and where it ends in the path.
struct DrivePathName {
    std::string_view text;
    std::size_t end;
};

// The names of a drive path ("X:", the root's separator or none, then names
// separated by "\" or "/"): the texts between separators. An empty text between two
// separators is a name; a separator that ends the path is followed by none.
std::vector<DrivePathName> drive_path_names(std::string_view drive_path);
