#pragma once

#include <cstddef>
#include <cstdint>

// A position counted from 1; a negative one counts back from the end of `length`.
int64_t relative_position(int64_t position, size_t length);
