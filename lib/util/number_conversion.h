#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Whole number: truncated toward zero into int32; out of range and NaN give INT32_MIN.
int32_t whole_number(double value);

// Truncated toward zero into int64; out of range and NaN give INT64_MIN.
int64_t whole_count(double value);

// Bit pattern: truncated toward zero into int64 (out of range and NaN give INT64_MIN),
// then its low 32 bits.
uint32_t bit_pattern(double value);

// Decimal text as a number: blanks around it, a sign, a fraction and an exponent
// are allowed; hexadecimal, "inf" and "nan" are not.
std::optional<double> decimal_number(std::string_view text);

// The text the host gives a number ("%.16g").
std::string number_text(double value);
