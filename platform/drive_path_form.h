#pragma once

#include <string>

// How a resolved drive path is written on this system: the text its drive becomes
// and the separator after each folder name.
extern const char resolved_separator;
std::string resolved_drive_root(char drive_letter);
