#include "lib/util/text_encoding.h"

namespace {

// Windows-1252 bytes 80..9F; the five the code page leaves unassigned keep their value.
constexpr char16_t windows1252_high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char16_t windows1252_character(unsigned char byte) {
    if (byte >= 0x80 && byte < 0xA0) return windows1252_high[byte - 0x80];
    return byte;
}

// The Windows-1252 byte of a character, or '?' when the code page has none.
char windows1252_byte(char32_t code) {
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
    for (unsigned i = 0; i < 32; ++i) {
        if (windows1252_high[i] == code) return static_cast<char>(0x80 + i);
    }
    return '?';
}

struct Sequence {
    std::size_t length;  // 0: no well-formed sequence starts here
    char32_t code;
};

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The UTF-8 sequence at text[at]: the lead byte fixes its length and the range of its
// second byte (no overlong forms, nothing past U+10FFFF; surrogates allowed).
Sequence read_utf8(std::string_view text, std::size_t at) {
    auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(at);
    if (lead < 0x80) return {1, lead};
    std::size_t length;
    unsigned char low = 0x80, high = 0xBF;
    char32_t code;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        return {0, 0};
    }
    if (text.size() - at < length) return {0, 0};
    unsigned char second = byte(at + 1);
    if (second < low || second > high) return {0, 0};
    code = code << 6 | (second & 0x3F);
    for (std::size_t i = 2; i < length; ++i) {
        if (!is_continuation(byte(at + i))) return {0, 0};
        code = code << 6 | (byte(at + i) & 0x3F);
    }
    return {length, code};
}

char* put_unit(char* out, char32_t unit, bool big_endian) {
    char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    *out++ = big_endian ? high : low;
    *out++ = big_endian ? low : high;
    return out;
}

}  // namespace

std::size_t utf16_to_utf8(std::string_view units, bool big_endian, char* out) {
    const char* start = out;
    const std::size_t count = units.size() / 2;
    auto unit = [&](std::size_t i) -> char32_t {
        auto first = static_cast<unsigned char>(units[2 * i]);
        auto second = static_cast<unsigned char>(units[2 * i + 1]);
        return big_endian ? char32_t{first} << 8 | second : char32_t{second} << 8 | first;
    };
    for (std::size_t i = 0; i < count; ++i) {
        char32_t code = unit(i);
        if (code < 0x80) {
            *out++ = static_cast<char>(code);
        } else if (code < 0x800) {
            *out++ = static_cast<char>(0xC0 | code >> 6);
            *out++ = static_cast<char>(0x80 | (code & 0x3F));
        } else if (code >= 0xD800 && code < 0xDC00 && i + 1 < count && unit(i + 1) >= 0xDC00 &&
                   unit(i + 1) < 0xE000) {
            code = 0x10000 + ((code - 0xD800) << 10) + (unit(++i) - 0xDC00);
            *out++ = static_cast<char>(0xF0 | code >> 18);
            *out++ = static_cast<char>(0x80 | (code >> 12 & 0x3F));
            *out++ = static_cast<char>(0x80 | (code >> 6 & 0x3F));
            *out++ = static_cast<char>(0x80 | (code & 0x3F));
        } else {
            *out++ = static_cast<char>(0xE0 | code >> 12);
            *out++ = static_cast<char>(0x80 | (code >> 6 & 0x3F));
            *out++ = static_cast<char>(0x80 | (code & 0x3F));
        }
    }
    return static_cast<std::size_t>(out - start);
}

std::size_t utf8_to_utf16(std::string_view text, bool big_endian, char* out) {
    const char* start = out;
    for (std::size_t at = 0; at < text.size();) {
        Sequence sequence = read_utf8(text, at);
        if (sequence.length == 0) {
            out = put_unit(out, windows1252_character(static_cast<unsigned char>(text[at])), big_endian);
            ++at;
            continue;
        }
        char32_t code = sequence.code;
        if (code >= 0x10000) {
            code -= 0x10000;
            out = put_unit(out, 0xD800 + (code >> 10), big_endian);
            code = 0xDC00 + (code & 0x3FF);
        }
        out = put_unit(out, code, big_endian);
        at += sequence.length;
    }
    return static_cast<std::size_t>(out - start);
}

std::size_t utf8_to_windows1252(std::string_view text, char* out) {
    const char* start = out;
    for (std::size_t at = 0; at < text.size();) {
        Sequence sequence = read_utf8(text, at);
        if (sequence.length == 0) {
            *out++ = text[at++];
            continue;
        }
        *out++ = windows1252_byte(sequence.code);
        at += sequence.length;
    }
    return static_cast<std::size_t>(out - start);
}

std::size_t utf8_prefix_length(std::string_view text) {
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t length = read_utf8(text, at).length;
        if (length == 0) break;
        at += length;
    }
    return at;
}
