/*
 * Implements the script's format function. Plain bytes are copied and %% becomes one percent sign.
 * Each other directive is read as flags, a width and a precision of at most two digits each, and a
 * conversion letter, and it takes the next argument. Numeric conversions rebuild a printf spec and
 * go through snprintf; %s, %q and %c with a width are built by hand.
 */
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "host/strings/string_functions.h"
#include "lib/util/number_conversion.h"
#include "lib/util/script_args.h"

namespace {

// Quote, backslash and newline get a backslash before them, the newline itself kept, and a zero
// byte becomes \000; so a"b gives "a\"b".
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
                out.append("\\000");
                break;
            default:
                out.push_back(c);
        }
    }
    out.push_back('"');
}

// %s by hand, so zero bytes inside the text are kept.
void add_padded_text(std::string& out, std::string_view text, bool left, int width, int precision) {
    // Precision cuts the text and width pads with spaces on the side '-' chose: "ab" at width 5
    // gives "   ab", or "ab   " with '-'; "abcdef" at precision 3 gives "abc".
    if (precision >= 0 && static_cast<size_t>(precision) < text.size()) text = text.substr(0, static_cast<size_t>(precision));
    size_t pad = width > 0 && static_cast<size_t>(width) > text.size() ? static_cast<size_t>(width) - text.size() : 0;
    if (!left) out.append(pad, ' ');
    out.append(text);
    if (left) out.append(pad, ' ');
}

template <typename Value>
void add_printed(std::string& out, const std::string& spec, Value value) {
    char buffer[512];
    int length = std::snprintf(buffer, sizeof buffer, spec.c_str(), value);
    // A negative return (an encoding error) or an empty result adds nothing.
    if (length > 0) out.append(buffer, static_cast<size_t>(length));
}

// Counts decimal digits from `at`; 0 when `at` is past the end.
size_t count_digits(std::string_view text, size_t at) {
    size_t n = 0;
    while (at + n < text.size() && std::isdigit(static_cast<unsigned char>(text[at + n]))) ++n;
    return n;
}

}  // namespace

int str_format(lua_State* state) {
    std::string_view format = check_text(state, 1);
    std::string out;
    // Argument 1 is the format itself; each conversion takes the next one.
    int arg = 1;
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i++];
        if (c != '%') {
            out.push_back(c);
            continue;
        }
        // %% prints a percent sign and consumes no argument.
        if (i < format.size() && format[i] == '%') {
            out.push_back('%');
            ++i;
            continue;
        }
        size_t spec_start = i;
        bool left = false;
        // strchr also matches the zero that ends its set, so a zero byte in the format is tested
        // separately to keep it out of the flags.
        while (i < format.size() && std::strchr("-+ #0", format[i]) != nullptr && format[i] != '\0') {
            // Only '-' matters to the hand-built paddings; the other flags matter only inside the
            // snprintf spec.
            if (format[i] == '-') left = true;
            ++i;
        }
        size_t width_digits = count_digits(format, i);
        int width = width_digits > 0 ? std::atoi(std::string(format.substr(i, width_digits)).c_str()) : 0;
        i += width_digits;
        int precision = -1;
        size_t precision_digits = 0;
        if (i < format.size() && format[i] == '.') {
            ++i;
            precision_digits = count_digits(format, i);
            precision = precision_digits > 0 ? std::atoi(std::string(format.substr(i, precision_digits)).c_str()) : 0;
            i += precision_digits;
        }
        // Three digits are refused, so width and precision stay at most 99.
        if (width_digits > 2 || precision_digits > 2) {
            return luaL_error(state, "invalid format (width or precision too long)");
        }
        // A format ending inside a directive, such as "%5", is an error.
        if (i >= format.size()) return luaL_error(state, "invalid option in 'format'");
        char conversion = format[i++];
        // The spec holds the percent sign, flags, width and precision; each case adds its letter,
        // so "%5.2f" gives "%5.2" and then "%5.2f".
        std::string spec = "%" + std::string(format.substr(spec_start, i - 1 - spec_start));
        ++arg;
        switch (conversion) {
            case 'c': {
                int32_t value = whole_number(check_number(state, arg));
                // Without a width the byte goes in directly, so even a zero byte is kept; with one
                // it is padded by hand like %s.
                if (width == 0) {
                    out.push_back(static_cast<char>(value));
                } else {
                    char byte = static_cast<char>(value);
                    add_padded_text(out, std::string_view(&byte, 1), left, width, -1);
                }
                break;
            }
            case 'd':
            case 'i':
                // d and i print the number as an int; o, u, x and X below print its bit pattern as
                // unsigned.
                add_printed(out, spec + conversion, static_cast<int>(whole_number(check_number(state, arg))));
                break;
            case 'o':
            case 'u':
            case 'x':
            case 'X':
                add_printed(out, spec + conversion, static_cast<unsigned>(bit_pattern(check_number(state, arg))));
                break;
            case 'e':
            case 'E':
            case 'f':
            case 'g':
            case 'G':
                // Floats go to snprintf with the script's own flags, width and precision.
                add_printed(out, spec + conversion, check_number(state, arg));
                break;
            case 'q':
                add_quoted(out, check_text(state, arg));
                break;
            case 's':
                // Built by hand so zero bytes in the argument survive, which snprintf's %s would
                // stop at.
                add_padded_text(out, check_text(state, arg), left, width, precision);
                break;
            // Any other letter, such as %a, is an error.
            default:
                return luaL_error(state, "invalid option in 'format'");
        }
    }
    // The explicit length keeps any zero bytes the result holds.
    lua_pushlstring(state, out.data(), out.size());
    return 1;
}
