/*
 * Implements the string library's format function: literal runs of the format are copied through,
 * and each conversion after a "%" is parsed into a Conversion, checked, then written from the next
 * argument. Plain integer conversions and whole "%.0f" numbers are written digit by digit by
 * add_integer, "%s" and "%c" pad by hand so zero bytes survive, "%q" quotes the text, and the rest
 * go through snprintf with the spec as written. All output collects in one std::string that is
 * pushed once at the end.
 */
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "lib/strings/string_functions.h"
#include "lib/glue/number_conversion.h"
#include "lib/glue/script_args.h"

namespace {

// One conversion of the format: its flags, width and precision as written.
struct Conversion {
    bool left = false;         // "-"
    bool zero = false;         // "0"
    bool other_flags = false;  // "+", " " or "#"
    int width = 0;
    int precision = -1;
    // All digits written for width and precision are counted, even past those that set the value,
    // so check_conversion can reject three or more.
    std::size_t width_digits = 0;
    std::size_t precision_digits = 0;
    char kind = '\0';       // the conversion letter; zero when the format ends before it
    std::string_view spec;  // flags width [.precision] conversion, as written after "%"
};

// Wraps the text in double quotes, putting a backslash before each quote, backslash and newline
// (the newline itself is kept), and writing zero bytes as \000.
void add_quoted(std::string& out, std::string_view text) {
    out.push_back('"');
    for (char c : text) {
        switch (c) {
            case '"':
            case '\\':
            case '\n':
                out.push_back('\\');
                out.push_back(c);
                break;
            case '\0':
                out.append("\\000", 4);
                break;
            default:
                out.push_back(c);
        }
    }
    out.push_back('"');
}

void add_padding(std::string& out, char fill, size_t count) { out.append(count, fill); }

// %s by hand, so zero bytes inside the text are kept.
void add_padded_text(std::string& out, std::string_view text, bool left, int width, int precision) {
    // Precision cuts the text first, then width pads what is left: width 6 and precision 2 on
    // "hello" give four spaces and then "he".
    if (precision >= 0 && static_cast<size_t>(precision) < text.size()) text = text.substr(0, static_cast<size_t>(precision));
    size_t pad = width > 0 && static_cast<size_t>(width) > text.size() ? static_cast<size_t>(width) - text.size() : 0;
    if (!left) add_padding(out, ' ', pad);
    out.append(text.data(), text.size());
    if (left) add_padding(out, ' ', pad);
}

template <typename Value>
void add_printed(std::string& out, const Conversion& conversion, Value value) {
    // The "%" is put back so snprintf sees exactly the flags, width and precision that were
    // written.
    std::string spec = "%" + std::string(conversion.spec);
    char buffer[512];
    int length = std::snprintf(buffer, sizeof buffer, spec.c_str(), value);
    if (length > 0) out.append(buffer, static_cast<size_t>(length));
}

// An integer conversion with at most the "-" and "0" flags and no precision, written
// as printf writes it, without printf.
void add_integer(std::string& out, const Conversion& conversion, bool negative, uint64_t magnitude, unsigned base,
                 bool upper) {
    const char* digit_set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    char digits[24];
    size_t count = 0;
    // Digits come out least significant first and are written back in reverse; the do-while gives
    // "0" for a magnitude of zero.
    do {
        digits[count++] = digit_set[magnitude % base];
        magnitude /= base;
    } while (magnitude != 0);
    size_t length = count + (negative ? 1 : 0);
    size_t pad = conversion.width > 0 && static_cast<size_t>(conversion.width) > length
                     ? static_cast<size_t>(conversion.width) - length
                     : 0;
    // Space padding goes before the sign and zero padding after it: width 5 on -42 gives "-0042"
    // with "0" and "  -42" without; "-" pads on the right instead.
    if (!conversion.left && !conversion.zero) add_padding(out, ' ', pad);
    if (negative) out.push_back('-');
    if (!conversion.left && conversion.zero) add_padding(out, '0', pad);
    for (size_t i = 0; i < count; ++i) out.push_back(digits[count - 1 - i]);
    if (conversion.left) add_padding(out, ' ', pad);
}

int read_digits(std::string_view format, std::size_t& at, std::size_t& digit_count) {
    int value = 0;
    digit_count = 0;
    while (at < format.size() && format[at] >= '0' && format[at] <= '9') {
        // Only the first three digits add to the value, so a long run cannot overflow the int, yet
        // the whole run is consumed.
        if (digit_count < 3) value = value * 10 + (format[at] - '0');
        ++at;
        ++digit_count;
    }
    return value;
}

// Reads the conversion that starts at format[at], just past its "%", and moves `at`
// past it.
Conversion read_conversion(std::string_view format, std::size_t& at) {
    const std::size_t spec_start = at;
    Conversion conversion;
    // Flags may repeat and come in any order; the first other character ends them.
    for (; at < format.size(); ++at) {
        const char flag = format[at];
        if (flag == '-') conversion.left = true;
        else if (flag == '0') conversion.zero = true;
        else if (flag == '+' || flag == ' ' || flag == '#') conversion.other_flags = true;
        else break;
    }
    conversion.width = read_digits(format, at, conversion.width_digits);
    if (at < format.size() && format[at] == '.') {
        ++at;
        conversion.precision = read_digits(format, at, conversion.precision_digits);
    }
    if (at < format.size()) conversion.kind = format[at++];
    // The spec runs from the first flag through the conversion letter, or to the end of the format
    // when no letter follows.
    conversion.spec = format.substr(spec_start, at - spec_start);
    return conversion;
}

// Raises the format's error for a conversion it cannot write: a width or precision
// of more than two digits, or a letter missing or not a conversion's.
void check_conversion(lua_State* state, const Conversion& conversion) {
    if (conversion.width_digits > 2 || conversion.precision_digits > 2) {
        luaL_error(state, "invalid format (width or precision too long)");
    }
    // A kind of zero, left when the format ends early, is not among these letters, so it raises
    // here too.
    if (std::string_view("cdiouxXfeEgGqs").find(conversion.kind) == std::string_view::npos) {
        luaL_error(state, "invalid option in 'format'");
    }
}

// Writes argument `arg` by one checked conversion.
void add_conversion(lua_State* state, std::string& out, const Conversion& conversion, int arg) {
    // Only conversions without "+", " " or "#" flags and without a precision skip snprintf.
    const bool plain_integer = !conversion.other_flags && conversion.precision < 0;
    switch (conversion.kind) {
        case 'c': {
            int32_t value = check_whole(state, arg);
            // The value is narrowed to one byte; width pads it, and precision is ignored.
            char byte = static_cast<char>(value);
            add_padded_text(out, std::string_view(&byte, 1), conversion.left, conversion.width, -1);
            break;
        }
        case 'd':
        case 'i': {
            int value = static_cast<int>(check_whole(state, arg));
            if (plain_integer) {
                // Negating in unsigned arithmetic keeps the lowest 32-bit value whole: -2147483648
                // gives magnitude 2147483648.
                uint32_t magnitude = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
                add_integer(out, conversion, value < 0, magnitude, 10, false);
            } else {
                add_printed(out, conversion, value);
            }
            break;
        }
        case 'o':
        case 'u':
        case 'x':
        case 'X': {
            const char kind = conversion.kind;
            unsigned value = static_cast<unsigned>(bit_pattern(check_number(state, arg)));
            if (plain_integer) {
                add_integer(out, conversion, false, value, kind == 'o' ? 8 : kind == 'u' ? 10 : 16, kind == 'X');
            } else {
                add_printed(out, conversion, value);
            }
            break;
        }
        case 'f': {
            // A whole number with no decimals ("%.0f") is written as its integer.
            double value = check_number(state, arg);
            // Only precision 0, with no "+", " " or "#" flags, and a whole value below 2^63 takes
            // the integer path: "%05.0f" of -3.0 gives "-0003", and signbit makes -0.0 give "-0".
            if (conversion.precision != 0 || conversion.other_flags ||
                !(std::trunc(value) == value && std::fabs(value) < 9223372036854775808.0)) {
                add_printed(out, conversion, value);
            } else {
                add_integer(out, conversion, std::signbit(value), static_cast<uint64_t>(std::fabs(value)), 10,
                            false);
            }
            break;
        }
        case 'q':
            add_quoted(out, check_text(state, arg));
            break;
        case 's':
            add_padded_text(out, check_text(state, arg), conversion.left, conversion.width, conversion.precision);
            break;
        default:  // e, E, g, G
            add_printed(out, conversion, check_number(state, arg));
            break;
    }
}

}  // namespace

int str_format(lua_State* state) {
    std::string_view format = check_text(state, 1);
    std::string out;  // a short result stays inside the string itself
    int arg = 1;
    std::size_t at = 0;
    while (at < format.size()) {
        const std::size_t run = at;
        // find gives npos when no "%" remains, and min turns that into the end, so the rest is
        // copied as one run.
        at = std::min(format.find('%', at), format.size());
        out.append(format.substr(run, at - run));
        if (at == format.size()) break;
        ++at;  // past '%'
        // "%%" writes one "%" and uses no argument.
        if (at < format.size() && format[at] == '%') {
            out.push_back('%');
            ++at;
            continue;
        }
        Conversion conversion = read_conversion(format, at);
        check_conversion(state, conversion);
        // Argument 1 is the format, so the first conversion reads argument 2, and each later one
        // reads the next.
        add_conversion(state, out, conversion, ++arg);
    }
    lua_pushlstring(state, out.data(), out.size());
    return 1;
}
