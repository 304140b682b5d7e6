/*
 * Turns script numbers into 64-bit counts and positions for the string functions.
 */
#include "host/strings/string_args.h"

#include <cmath>

#include "lib/util/script_args.h"

namespace {
// Truncates toward zero and clamps to plus or minus 2^53 so the cast stays in range: 3.7 gives 3,
// -3.7 gives -3, 1e300 gives 2^53.
int64_t truncate_count(double value) {
    if (std::isnan(value)) return 0;
    double truncated = std::trunc(value);
    constexpr double limit = 9007199254740992.0;  // 2^53: far beyond any string length
    if (truncated > limit) return static_cast<int64_t>(limit);
    if (truncated < -limit) return -static_cast<int64_t>(limit);
    return static_cast<int64_t>(truncated);
}
}  // namespace

int64_t check_count(lua_State* state, int arg) {
    return truncate_count(check_number(state, arg));
}

int64_t opt_count(lua_State* state, int arg, int64_t fallback) {
    return is_absent(state, arg) ? fallback : check_count(state, arg);
}

// With length 5, -1 gives 5 and -5 gives 1; -7 gives -1, which is not clamped here.
int64_t relative_position(int64_t position, size_t length) {
    return position >= 0 ? position : static_cast<int64_t>(length) + position + 1;
}
