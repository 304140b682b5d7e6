/*
 * Converts script numbers (doubles) to integers under several range rules, tests whether a double
 * is an exact integer, and converts between numbers and decimal text. Each integer rule truncates
 * first and checks the range on the truncated double before casting, because casting an
 * out-of-range double to an integer is undefined behaviour.
 */
#include "lib/glue/number_conversion.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

int32_t whole_number(double value) {
    if (std::isnan(value)) return INT32_MIN;
    double truncated = std::trunc(value);
    // The range is tested after truncation, so -2147483648.9 truncates to -2147483648 and is kept,
    // while 2147483648.0 gives INT32_MIN.
    if (truncated < -2147483648.0 || truncated > 2147483647.0) return INT32_MIN;
    return static_cast<int32_t>(truncated);
}

int64_t whole_count(double value) {
    double truncated = std::trunc(value);
    // 2^63 is exactly representable; anything at or beyond it (or NaN) is out of range.
    if (!(truncated >= -9223372036854775808.0 && truncated < 9223372036854775808.0)) {
        return INT64_MIN;
    }
    return static_cast<int64_t>(truncated);
}

uint32_t bit_pattern(double value) {
    // Going through uint64 keeps the low 32 bits: -1.0 becomes 0xFFFFFFFF, and an out-of-range
    // value's INT64_MIN gives 0.
    return static_cast<uint32_t>(static_cast<uint64_t>(whole_count(value)));
}

namespace {
constexpr double exact_limit = 9007199254740992.0;  // 2^53
}  // namespace

int64_t truncate_count(double value) {
    if (std::isnan(value)) return 0;
    double truncated = std::trunc(value);
    // Clamping instead of a sentinel keeps huge values usable as positions: 1e300 becomes 2^53 and
    // -inf becomes -2^53.
    if (truncated > exact_limit) return static_cast<int64_t>(exact_limit);
    if (truncated < -exact_limit) return -static_cast<int64_t>(exact_limit);
    return static_cast<int64_t>(truncated);
}

bool is_exact_integer(double value) {
    return std::trunc(value) == value && std::fabs(value) <= exact_limit;
}

std::optional<double> decimal_number(std::string_view text) {
    // Digits alone (the usual case, as in time code fields): an exact whole number.
    if (!text.empty() && text.size() <= 15) {
        uint64_t whole = 0;
        size_t digit_count = 0;
        while (digit_count < text.size() && text[digit_count] >= '0' && text[digit_count] <= '9') {
            whole = whole * 10 + static_cast<uint64_t>(text[digit_count] - '0');
            ++digit_count;
        }
        if (digit_count == text.size()) return static_cast<double>(whole);
    }
    size_t i = 0;
    size_t n = text.size();
    auto is_blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
    while (i < n && is_blank(text[i])) ++i;
    size_t start = i;
    if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < n && is_digit(text[i])) ++i, ++digits;
    if (i < n && text[i] == '.') {
        ++i;
        while (i < n && is_digit(text[i])) ++i, ++digits;
    }
    // digits counts both sides of the point, so ".5" and "5." pass, but a lone "." or sign does
    // not.
    if (digits == 0) return std::nullopt;
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
        size_t exponent_digits = 0;
        while (i < n && is_digit(text[i])) ++i, ++exponent_digits;
        if (exponent_digits == 0) return std::nullopt;
    }
    size_t end = i;
    while (i < n && is_blank(text[i])) ++i;
    // Anything left after the trailing blanks, as in "12abc", rejects the whole text.
    if (i != n) return std::nullopt;
    // from_chars takes no '+'; the syntax is already checked, so it reads the rest whole.
    bool negative = text[start] == '-';
    if (text[start] == '+' || negative) ++start;
    double value = 0;
    auto result = std::from_chars(text.data() + start, text.data() + end, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {  // overflow to infinity, underflow to zero
        // On a range error from_chars leaves value unchanged; strtod gives infinity on overflow
        // and a value at or near zero on underflow.
        value = std::strtod(std::string(text.substr(start, end - start)).c_str(), nullptr);
    }
    return negative ? -value : value;
}

std::string number_text(double value) {
    char buffer[64];
    // %.16g prints whole values up to 2^53 with no exponent or fraction: 3.0 prints as "3", and
    // 0.1 as "0.1".
    int length = std::snprintf(buffer, sizeof buffer, "%.16g", value);
    return std::string(buffer, static_cast<size_t>(length));
}
