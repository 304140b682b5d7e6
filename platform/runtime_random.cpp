/*
 * A linear congruential generator whose state wraps at 32 bits, returning state bits 16 to 30.
 */
#include "platform/runtime_random.h"

int RuntimeRandom::next() {
    state_ = state_ * 1103515245u + 12345u;
    return static_cast<int>((state_ / 65536u) % 32768u);
}
