#include "platform/clock.h"

#include <windows.h>

#include <ctime>

int64_t current_time_seconds() {
    return static_cast<int64_t>(_time64(nullptr));
}

// Ctrl-C reaches the process on a thread of its own, so it ends the process during
// the wait as at any other time.
void delay_milliseconds(int64_t milliseconds) {
    constexpr int64_t longest = 0x7FFFFFFF;
    while (milliseconds > 0) {
        const int64_t step = milliseconds < longest ? milliseconds : longest;
        Sleep(static_cast<DWORD>(step));
        milliseconds -= step;
    }
}
