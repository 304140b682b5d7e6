#pragma once

#include <string>
#include <string_view>

// Which bytes a text shown on one line may not hold as they are.
enum class ControlBytes {
    below_space,          // 0..31
    below_space_and_del,  // 0..31 and 127
};

// The text with each control byte replaced by `replacement`.
inline std::string printable(std::string_view text, char replacement, ControlBytes controls) {
    std::string shown(text);
    for (char& byte : shown) {
        auto code = static_cast<unsigned char>(byte);
        if (code < 32 || (code == 127 && controls == ControlBytes::below_space_and_del)) byte = replacement;
    }
    return shown;
}
