/*
 * Converts text among UTF-8, UTF-16, UTF-32 and Windows-1252 into caller-sized buffers, returning
 * the bytes written. Decoding reads fixed-size units with get_unit, joins UTF-16 surrogate pairs
 * and writes UTF-8 with put_utf8; encoding reads sequences with read_utf8 and writes units through
 * put_character and put_unit. windows1252_high serves both directions of the code page, and
 * file_form guesses a unit form from a mark or a zero-byte pattern.
 */
#include "lib/util/text_encoding.h"

#include <cstdint>
#include <cstring>

#include "platform/utf8.h"

namespace {

// Windows-1252 bytes 80..9F; the five the code page leaves unassigned keep their value.
constexpr char16_t windows1252_high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char32_t replacement_character = 0xFFFD;

// Bytes outside 80..9F stand for the code point of the same value.
char16_t windows1252_character(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) return windows1252_high[byte - 0x80];
    return byte;
}

// The Windows-1252 byte of a character, or '?' when the code page has none.
char windows1252_byte(char32_t code) {
    // Codes below 80 and A0..FF are their own byte; anything else is searched for among the 32
    // table entries.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
    for (unsigned i = 0; i < 32; ++i) {
        if (windows1252_high[i] == code) return static_cast<char>(0x80 + i);
    }
    return '?';
}

bool is_surrogate(char32_t code) { return code >= 0xD800 && code < 0xE000; }
bool is_high_surrogate(char32_t code) { return code >= 0xD800 && code < 0xDC00; }
bool is_low_surrogate(char32_t code) { return code >= 0xDC00 && code < 0xE000; }

// Surrogate code points are encoded like any other, which gives unpaired UTF-16 surrogates their
// three-byte forms. Example: U+20AC gives E2 82 AC.
char* put_utf8(char* out, char32_t code) {
    if (code < 0x80) {
        *out++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *out++ = static_cast<char>(0xC0 | code >> 6);
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = static_cast<char>(0xE0 | code >> 12);
        *out++ = static_cast<char>(0x80 | (code >> 6 & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | code >> 18);
        *out++ = static_cast<char>(0x80 | (code >> 12 & 0x3F));
        *out++ = static_cast<char>(0x80 | (code >> 6 & 0x3F));
        *out++ = static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
}

template <std::size_t Size>
char32_t get_unit(const char* at, bool big_endian) {
    // Going through unsigned char keeps a byte of 80 or more from sign-extending into the upper
    // bits.
    auto byte = [at](std::size_t i) { return char32_t{static_cast<unsigned char>(at[i])}; };
    if constexpr (Size == 2) {
        return big_endian ? byte(0) << 8 | byte(1) : byte(1) << 8 | byte(0);
    } else {
        return big_endian ? byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3)
                          : byte(3) << 24 | byte(2) << 16 | byte(1) << 8 | byte(0);
    }
}

template <std::size_t Size>
char* put_unit(char* out, char32_t unit, bool big_endian) {
    for (std::size_t i = 0; i < Size; ++i) {
        // Big-endian writes the highest byte first: unit 0xFEFF in two bytes gives FE then FF.
        std::size_t shift = 8 * (big_endian ? Size - 1 - i : i);
        *out++ = static_cast<char>(unit >> shift & 0xFF);
    }
    return out;
}

// A character as code units: a surrogate pair past U+FFFF in UTF-16; U+FFFD for a
// surrogate in UTF-32.
template <std::size_t Size>
char* put_character(char* out, char32_t code, bool big_endian) {
    if constexpr (Size == 4) {
        return put_unit<4>(out, is_surrogate(code) ? replacement_character : code, big_endian);
    } else {
        // Example: U+1F600 less 0x10000 is 0xF600; its high ten bits 0x3D give D83D, its low ten
        // 0x200 give DE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            out = put_unit<2>(out, 0xD800 + (code >> 10), big_endian);
            code = 0xDC00 + (code & 0x3FF);
        }
        return put_unit<2>(out, code, big_endian);
    }
}

template <std::size_t Size>
std::size_t decode_units(std::string_view units, bool big_endian, bool lone_replaced, char* out) {
    const char* start = out;
    const std::size_t count = units.size() / Size;
    auto unit = [&](std::size_t i) { return get_unit<Size>(units.data() + i * Size, big_endian); };
    for (std::size_t i = 0; i < count; ++i) {
        char32_t code = unit(i);
        if (code < 0x80) {
            *out++ = static_cast<char>(code);
            continue;
        }
        if constexpr (Size == 4) {
            // One bad UTF-32 unit fails the whole text at once.
            if (code > 0x10FFFF || is_surrogate(code)) return unreadable;
        } else if (is_high_surrogate(code) && i + 1 < count && is_low_surrogate(unit(i + 1))) {
            code = 0x10000 + ((code - 0xD800) << 10) + (unit(++i) - 0xDC00);
        } else if (is_surrogate(code) && lone_replaced) {
            code = replacement_character;
        }
        out = put_utf8(out, code);
    }
    return static_cast<std::size_t>(out - start);
}

template <std::size_t Size>
std::size_t encode_units(std::string_view text, bool big_endian, char* out) {
    const char* start = out;
    for (std::size_t at = 0; at < text.size();) {
        Utf8Sequence sequence = read_utf8(text, at);
        if (sequence.length == 0) {
            out = put_unit<Size>(out, windows1252_character(static_cast<unsigned char>(text[at])), big_endian);
            ++at;
            continue;
        }
        out = put_character<Size>(out, sequence.code, big_endian);
        at += sequence.length;
    }
    return static_cast<std::size_t>(out - start);
}

bool is_ascii_character(unsigned char byte) { return byte > 0 && byte < 0x80; }

// Whether eight bytes from `at` are all below 80.
bool is_ascii_block(const char* at) {
    std::uint64_t block;
    std::memcpy(&block, at, sizeof block);
    // The mask keeps each byte's top bit, so the block is ASCII exactly when nothing remains; zero
    // bytes pass, unlike is_ascii_character. memcpy reads the eight bytes whatever their
    // alignment.
    return (block & 0x8080808080808080u) == 0;
}

}  // namespace

FileForm file_form(std::string_view bytes) {
    constexpr UnitForm utf32_le{4, false}, utf32_be{4, true}, utf16_le{2, false}, utf16_be{2, true};
    // UTF-32 marks go first because the little-endian one begins with the UTF-16 little-endian
    // mark FF FE.
    for (UnitForm form : {utf32_le, utf32_be, utf16_le, utf16_be}) {
        if (bytes.substr(0, form.size) == byte_order_mark(form)) return {form, form.size};
    }
    // Without a mark, fewer than four bytes are never taken as UTF-16.
    if (bytes.size() < 4) return {{0, false}, 0};
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // mark_size 0: there is no mark to skip.
    if (is_ascii_character(byte(0)) && byte(1) == 0 && is_ascii_character(byte(2)) && byte(3) == 0) {
        return {utf16_le, 0};
    }
    if (byte(0) == 0 && is_ascii_character(byte(1)) && byte(2) == 0 && is_ascii_character(byte(3))) {
        return {utf16_be, 0};
    }
    return {{0, false}, 0};
}

std::string_view byte_order_mark(UnitForm form) {
    using namespace std::string_view_literals;
    if (form.size == 4) return form.big_endian ? "\0\0\xFE\xFF"sv : "\xFF\xFE\0\0"sv;
    return form.big_endian ? "\xFE\xFF"sv : "\xFF\xFE"sv;
}

std::size_t units_to_utf8(std::string_view units, UnitForm form, bool lone_replaced, char* out) {
    // Size 4 selects UTF-32; any other size is read as UTF-16.
    if (form.size == 4) return decode_units<4>(units, form.big_endian, lone_replaced, out);
    return decode_units<2>(units, form.big_endian, lone_replaced, out);
}

std::size_t utf8_to_units(std::string_view text, UnitForm form, char* out) {
    if (form.size == 4) return encode_units<4>(text, form.big_endian, out);
    return encode_units<2>(text, form.big_endian, out);
}

std::size_t utf8_to_windows1252(std::string_view text, char* out) {
    const char* start = out;
    for (std::size_t at = 0; at < text.size();) {
        Utf8Sequence sequence = read_utf8(text, at);
        // A byte starting no sequence is copied unchanged and advances one byte.
        if (sequence.length == 0) {
            *out++ = text[at++];
            continue;
        }
        *out++ = windows1252_byte(sequence.code);
        at += sequence.length;
    }
    return static_cast<std::size_t>(out - start);
}

std::size_t windows1252_to_utf8(std::string_view bytes, char* out) {
    const char* start = out;
    // Every byte maps to some character, so this conversion cannot fail.
    for (char byte : bytes) out = put_utf8(out, windows1252_character(static_cast<unsigned char>(byte)));
    return static_cast<std::size_t>(out - start);
}

std::size_t utf8_prefix_length(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        // ASCII runs are skipped eight bytes at a time; read_utf8 then checks one sequence.
        if (text.size() - at >= 8 && is_ascii_block(text.data() + at)) {
            at += 8;
            continue;
        }
        Utf8Sequence sequence = read_utf8(text, at);
        // Stopping here gives the prefix length; bytes after an invalid sequence are not examined.
        if (sequence.length == 0 || is_surrogate(sequence.code)) break;
        at += sequence.length;
    }
    return at;
}
