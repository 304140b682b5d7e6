#include "platform/drive_path_form.h"

// The drive letter in upper case, ":" and "\", as Windows writes a path.
const char resolved_separator = '\\';

std::string resolved_drive_root(char drive_letter) {
    const char letter = drive_letter >= 'a' && drive_letter <= 'z' ? static_cast<char>(drive_letter - 'a' + 'A')
                                                                    : drive_letter;
    return std::string{letter, ':', '\\'};
}
