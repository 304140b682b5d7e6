/*
 * Copies each text, cut at its first zero byte, into whatever room the fixed buffer has left, and
 * sums the texts' full lengths.
 */
#include "lib/glue/append_bounded.h"

#include <cstring>

std::size_t append_bounded_list(char* buffer, std::size_t size,
                                std::initializer_list<std::string_view> texts) {
    std::size_t used = strnlen(buffer, size - 1);
    // Starts at one for the terminator, so the result compares directly with the buffer size.
    std::size_t total = 1;
    for (std::string_view text : texts) {
        text = text.substr(0, text.find('\0'));
        total += text.size();
        std::size_t room = size - 1 - used;
        std::size_t copied = text.size() < room ? text.size() : room;
        if (copied > 0) std::memcpy(buffer + used, text.data(), copied);
        used += copied;
    }
    buffer[used] = '\0';
    return total;
}
