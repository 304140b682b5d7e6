/*
 * Copies through one reused buffer, a piece per read and write, stopping at input's end or a short
 * write.
 */
#include "platform/file_system.h"

#include <algorithm>

int64_t FileSystem::copy(Handle from, Handle to, int64_t count) {
    constexpr auto piece = static_cast<int64_t>(copy_piece);
    // Sized 1 at least, so count 0 or below allocates yet skips the loop.
    std::vector<char> buffer(static_cast<std::size_t>(std::clamp<int64_t>(count, 1, piece)));
    int64_t done = 0;
    while (done < count) {
        std::size_t want = static_cast<std::size_t>(std::min<int64_t>(count - done, piece));
        std::size_t got = read(from, buffer.data(), want);
        if (got == 0) break;
        std::size_t put = write(to, std::string_view(buffer.data(), got));
        done += static_cast<int64_t>(put);
        if (put < got) break;
    }
    return done;
}
