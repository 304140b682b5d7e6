#pragma once

#include <cstddef>

// The first occurrence of `needle` (not empty, not longer than the haystack) in
// `haystack`, or nullptr; linear in the haystack's length whatever its bytes.
const char* search_bytes(const char* haystack, std::size_t haystack_len, const char* needle,
                         std::size_t needle_len);
