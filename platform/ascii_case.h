#pragma once

// ASCII letter case of a byte (char, unsigned char or a code in an int); every other
// value stays.
template <typename Byte>
constexpr Byte ascii_upper(Byte c) {
    return (c >= 'a' && c <= 'z') ? static_cast<Byte>(c - 'a' + 'A') : c;
}
template <typename Byte>
constexpr Byte ascii_lower(Byte c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<Byte>(c - 'A' + 'a') : c;
}
