#pragma once

#include <string_view>

// The text up to its first zero byte (all of it when it holds none): what a C
// string of the same bytes holds.
constexpr std::string_view up_to_zero(std::string_view text) {
    return text.substr(0, text.find('\0'));
}
