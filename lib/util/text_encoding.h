#pragma once

#include <cstddef>
#include <string_view>

// Conversions between UTF-8, UTF-16 and Windows-1252 text. Each writes to a buffer the
// caller sizes by the bound beside it and returns the number of bytes written.
//
// UTF-8 here also holds the three-byte forms of surrogate code points (ED A0..BF ..),
// so a UTF-16 text with an unpaired surrogate comes back byte for byte.

// UTF-16 code units (two bytes each, an odd last byte ignored) to UTF-8; a valid
// surrogate pair gives one four-byte sequence. At most 3 bytes for every 2 read.
std::size_t utf16_to_utf8(std::string_view units, bool big_endian, char* out);

// UTF-8 to UTF-16 code units; each byte that starts no well-formed sequence stands for
// its Windows-1252 character. At most 2 bytes for every byte read.
std::size_t utf8_to_utf16(std::string_view text, bool big_endian, char* out);

// UTF-8 to Windows-1252: a character that code page lacks becomes '?', and each byte
// that starts no well-formed sequence is kept as it is. At most 1 byte for every byte read.
std::size_t utf8_to_windows1252(std::string_view text, char* out);

// The length of the longest start of the text that is well-formed UTF-8.
std::size_t utf8_prefix_length(std::string_view text);
