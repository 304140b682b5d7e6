#pragma once

#include <cstdint>

// The current calendar time: whole seconds since 1970-01-01 00:00:00 UTC, negative
// before it; 64 bits, so it stays true past 2038.
int64_t current_time_seconds();

// Suspends the caller for `milliseconds` (0 or less: no wait). Other signals do not
// shorten the wait; a Ctrl-C interrupt ends it and then takes its usual effect.
void delay_milliseconds(int64_t milliseconds);
