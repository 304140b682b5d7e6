#pragma once

#include <cstdint>

// The runtime's pseudo-random numbers, 0 to 32767. Every generator starts from the
// same fixed seed, so a run's sequence is always the same.
class RuntimeRandom {
public:
    int next();

private:
    uint32_t state_ = 1;
};
