/*
 * 32-bit integer helpers for scripts: division with a truncated or floored remainder, one bit
 * operator, and reading or writing digit text in a base. Both text directions take a digit's value
 * from its place in digit_alphabet and pass the base through clamp_base.
 */
#include <cstdint>
#include <string>
#include <string_view>

#include "lib/glue/number_conversion.h"
#include "lib/glue/script_args.h"
#include "lib/glue/zero_byte.h"
#include "lib/util/util_functions.h"
#include "platform/ascii_case.h"

namespace {

constexpr std::string_view digit_alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Flag codes for a.int: a character's 1-based place here, 0 when absent. The letters
// give their bases (b 2, o 8, d 10, x 16); the rest are separators and signs.
constexpr std::string_view base_flags = ",b+-_  o d     x";

// Above 36 there are no more digits, so 36; 0, 1 and negatives fall back to 10, so this never
// returns 0.
int clamp_base(int32_t base) {
    if (base > 36) return 36;
    if (base < 2) return 10;
    return base;
}

int flag_code(unsigned char ch) {
    size_t place = base_flags.find(static_cast<char>(ch));
    return place == std::string_view::npos ? 0 : static_cast<int>(place) + 1;
}

int digit_value(unsigned char ch) {
    size_t place = digit_alphabet.find(static_cast<char>(ch));
    return place == std::string_view::npos ? 36 : static_cast<int>(place);
}


}  // namespace

int util_div(lua_State* state) {
    int32_t n = check_whole(state, 1);
    int32_t d = check_whole(state, 2);
    bool floored = false;
    if (!is_absent(state, 3) && !lua_isnil(state, 3)) {
        floored = check_whole(state, 3) == 1;
    }
    // Neither quotient has a 32-bit value: refuse them as bad arguments rather than trap.
    if (d == 0) luaL_argerror(state, 2, "division by zero");
    if (n == INT32_MIN && d == -1) luaL_argerror(state, 2, "quotient out of range");
    int32_t q = n / d;
    int32_t r = n % d;
    // Floored mode moves the remainder to the divisor's sign; the quotient stays truncated.
    if (floored && r != 0 && ((n < 0) != (d < 0))) r += d;
    push_number(state, q);
    push_number(state, r);
    return 2;
}

int util_bit(lua_State* state) {
    uint32_t x = bit_pattern(check_number(state, 1));
    std::string_view op = check_text(state, 2);
    uint32_t y = bit_pattern(check_number(state, 3));
    uint32_t result = 0;
    // Only the first character picks the operator, so "<<" works as "<"; empty or unknown text
    // returns nil.
    switch (op.empty() ? '\0' : op.front()) {
        case '&': result = x & y; break;
        case '|': result = x | y; break;
        case '^': result = x ^ y; break;
        case '<': result = x << (y & 31); break;
        // The shift uses the low five bits of y; '>' copies the sign bit, so -1 '>' 4 stays
        // 0xFFFFFFFF, pushed as 4294967295.
        case '>': result = static_cast<uint32_t>(static_cast<int32_t>(x) >> (y & 31)); break;
        default: lua_pushnil(state); return 1;
    }
    push_number(state, result);
    return 1;
}

int util_int(lua_State* state) {
    std::string_view text = up_to_zero(check_text(state, 1));
    int base = clamp_base(opt_whole(state, 2, 10));

    uint32_t value = 0;
    // With no digit read, 0 < before counts as overflow, so empty text or a lone sign gives nil.
    uint32_t before = 0xFFFFFFFFu;
    int sign = 0;
    bool lower_next = false;  // after "/": the next character chooses the base
    for (size_t i = 0; i < text.size(); ++i) {
        unsigned char ch = ascii_upper(static_cast<unsigned char>(text[i]));
        // Uppercasing keeps letters out of base_flags so they read as digits; after '/' the
        // character is lowered to match b, o, d or x.
        if (lower_next) ch |= 0x20;
        lower_next = false;
        int code = flag_code(ch);
        // Base 0 comes only from '/': this character's flag code becomes the base, so "/x" gives
        // 16.
        if (base == 0) {
            base = code;
            continue;
        }
        if (sign == 0 && (ch == '+' || ch == '-')) sign = ch == '+' ? 1 : -1;
        // A sign, comma, underscore or space is skipped here; only the first sign was counted.
        if (code != 0) continue;
        if (ch == '/') {
            base = 0;
            lower_next = true;
            continue;
        }
        int digit = digit_value(ch);
        if (digit >= base) {
            // The third result is the sign seen so far in this call.
            lua_pushnil(state);
            push_number(state, static_cast<double>(i + 1));
            push_number(state, sign);
            return 3;
        }
        before = value;
        value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
    }
    if (sign == -1) value = 0u - value;

    int32_t as_signed = static_cast<int32_t>(value);
    // A signed result must keep its sign: "+2147483648" wraps to INT32_MIN and fails,
    // "-2147483648" fits. Unsigned, a value below the one before the last digit wrapped.
    bool overflow = (sign != 0 && value != 0) ? (sign > 0 ? as_signed <= 0 : as_signed >= 0)
                                              : value < before;
    if (overflow) {
        lua_pushnil(state);
    } else if (sign != 0) {
        push_number(state, as_signed);
    } else {
        push_number(state, value);
    }
    push_number(state, overflow ? -1 : 0);
    push_number(state, sign);
    return 3;
}

int util_num(lua_State* state) {
    uint32_t v = bit_pattern(check_number(state, 1));
    uint32_t base = static_cast<uint32_t>(clamp_base(opt_whole(state, 2, 10)));
    bool with_sign = opt_whole(state, 3, 0) != 0;

    bool negative = with_sign && static_cast<int32_t>(v) < 0;
    uint32_t magnitude = negative ? 0u - v : v;
    std::string digits;
    // Digits come least significant first, each inserted at the front; do-while gives "0" for
    // zero. 255 in base 16 gives "FF".
    do {
        digits.insert(digits.begin(), digit_alphabet[magnitude % base]);
        magnitude /= base;
    } while (magnitude != 0);
    // Zero gets no sign; without with_sign the pattern is unsigned, so -1 gives "4294967295".
    if (with_sign && v != 0) digits.insert(digits.begin(), negative ? '-' : '+');
    lua_pushlstring(state, digits.data(), digits.size());
    return 1;
}
