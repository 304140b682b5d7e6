#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>

// Appends texts to the zero-terminated text in `buffer` (of `size` bytes, at least 1)
// while room is left; the result is always zero-terminated, so at most size - 1
// characters. Each text counts up to its first zero byte. Returns the total length
// of the texts given plus one, so a result above the room left tells of a cut.
std::size_t append_bounded_list(char* buffer, std::size_t size,
                                std::initializer_list<std::string_view> texts);

template <typename... Texts>
std::size_t append_bounded(char* buffer, std::size_t size, const Texts&... texts) {
    return append_bounded_list(buffer, size, {std::string_view(texts)...});
}
