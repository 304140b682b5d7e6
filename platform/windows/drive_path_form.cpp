#include "platform/drive_path_form.h"

#include "platform/ascii_case.h"

// The drive letter in upper case, ":" and "\", as Windows writes a path.
const char resolved_separator = '\\';

std::string resolved_drive_root(char drive_letter) {
    return std::string{ascii_upper(drive_letter), ':', '\\'};
}
