#include "platform/byte_search.h"

#include <algorithm>
#include <functional>

// The C runtime has no memmem: the standard library's Boyer-Moore search.
const char* search_bytes(const char* haystack, std::size_t haystack_len, const char* needle,
                         std::size_t needle_len) {
    const char* end = haystack + haystack_len;
    const char* found = std::search(haystack, end, std::boyer_moore_searcher(needle, needle + needle_len));
    return found == end ? nullptr : found;
}
