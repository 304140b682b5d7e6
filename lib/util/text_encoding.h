#pragma once

#include <cstddef>
#include <string_view>

// Conversions between UTF-8, UTF-16, UTF-32 and Windows-1252 text. Each writes to a
// buffer the caller sizes by the bound beside it and returns the number of bytes written.
//
// UTF-8 read from UTF-16 may also hold the three-byte forms of surrogate code points
// (ED A0..BF ..), so a UTF-16 text with an unpaired surrogate comes back byte for byte.
// Valid UTF-8 holds no such forms.

// Code units of UTF-16 (two bytes) or UTF-32 (four bytes), in either byte order.
struct UnitForm {
    std::size_t size;
    bool big_endian;
};

// The units and the byte-order mark that a text file's first bytes tell: a UTF-32 or
// UTF-16 mark (FF FE 00 00 is UTF-32, not UTF-16 and a zero character), or, without
// a mark, two ASCII characters other than zero as UTF-16 (41 00 42 00 little-endian,
// 00 41 00 42 big-endian). Size 0: none of these, the bytes are text as they are.
struct FileForm {
    UnitForm units;
    std::size_t mark_size;
};
FileForm file_form(std::string_view bytes);

// The byte-order mark of a unit form.
std::string_view byte_order_mark(UnitForm form);

// Code units (whole ones only: a partial last unit is ignored) to UTF-8. A UTF-16
// surrogate pair gives one four-byte sequence; an unpaired surrogate its three-byte
// form, or U+FFFD when lone_replaced. At most 3 bytes for every 2 read from UTF-16,
// as many as read from UTF-32. UTF-32 units that are no character (a surrogate, or
// past U+10FFFF) cannot be read: the result is then `unreadable`.
constexpr std::size_t unreadable = static_cast<std::size_t>(-1);
std::size_t units_to_utf8(std::string_view units, UnitForm form, bool lone_replaced, char* out);

// UTF-8 to code units; each byte that starts no sequence stands for its Windows-1252
// character. UTF-16 keeps the three-byte forms of surrogates as surrogates; in UTF-32
// they are U+FFFD. At most `form.size` bytes for every byte read.
std::size_t utf8_to_units(std::string_view text, UnitForm form, char* out);

// UTF-8 to Windows-1252: a character that code page lacks becomes '?', and each byte
// that starts no sequence is kept as it is. At most 1 byte for every byte read.
std::size_t utf8_to_windows1252(std::string_view text, char* out);

// Windows-1252 to UTF-8. At most 3 bytes for every byte read.
std::size_t windows1252_to_utf8(std::string_view bytes, char* out);

// The length of the longest start of the text that is valid UTF-8: no overlong forms,
// no surrogates, nothing past U+10FFFF.
std::size_t utf8_prefix_length(std::string_view text);
