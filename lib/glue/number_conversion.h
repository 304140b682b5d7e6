#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Number to integer. Every rule truncates toward zero; they differ in the range kept
// and in what stands for a value outside it (or NaN):
//   whole_number     int32; outside gives INT32_MIN         (counts, modes, colours)
//   whole_count      int64; outside gives INT64_MIN         (day counts)
//   bit_pattern      whole_count's low 32 bits               (bitwise operands)
//   truncate_count   int64 clamped to +-2^53; NaN gives 0    (string positions, lengths)
// and one test that converts nothing:
//   is_exact_integer whole and within +-2^53, the integers a double holds exactly
int32_t whole_number(double value);
int64_t whole_count(double value);
uint32_t bit_pattern(double value);
int64_t truncate_count(double value);
bool is_exact_integer(double value);

// Decimal text as a number: blanks around it, a sign, a fraction and an exponent
// are allowed; hexadecimal, "inf" and "nan" are not.
std::optional<double> decimal_number(std::string_view text);

// The text the host gives a number ("%.16g").
std::string number_text(double value);
