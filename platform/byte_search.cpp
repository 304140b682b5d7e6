/*
 * Passes the search to memmem, casting its void pointer result back to char.
 */
#include "platform/byte_search.h"

#include <string.h>

const char* search_bytes(const char* haystack, std::size_t haystack_len, const char* needle,
                         std::size_t needle_len) {
    return static_cast<const char*>(memmem(haystack, haystack_len, needle, needle_len));
}
