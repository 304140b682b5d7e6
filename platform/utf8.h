#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The UTF-8 sequence at text[at]: its length, 0 when no well-formed sequence starts
// there, and its code point. The lead byte fixes the length and the range of the
// second byte (no overlong forms, nothing past U+10FFFF); surrogates pass, for a
// caller to refuse where they are not wanted.
struct Utf8Sequence {
    std::size_t length;
    char32_t code;
};
Utf8Sequence read_utf8(std::string_view text, std::size_t at);

void append_utf8(std::string& out, char32_t code);
