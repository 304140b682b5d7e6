/*
 * Maps negative positions to 1-based ones: -1 on length 5 gives 5.
 */
#include "lib/strings/string_args.h"

int64_t relative_position(int64_t position, size_t length) {
    return position >= 0 ? position : static_cast<int64_t>(length) + position + 1;
}
