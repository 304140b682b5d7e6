#include "platform/drive_path_form.h"

// Drive C is the root of the file system: resolved paths are Linux paths.
const char resolved_separator = '/';

std::string resolved_drive_root(char) {
    return "/";
}
