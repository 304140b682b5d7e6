// f.ren and f.del: rename or move a file; delete one, optionally after overwriting it.
#include <cstdint>
#include <string>

#include "lib/file/file_functions.h"
#include "lib/file/open_file_handle.h"
#include "lib/glue/number_conversion.h"
#include "lib/glue/script_args.h"

namespace {

// Fills the file with pseudo-random words, 4 bytes a write, from its start to its
// size rounded up to whole words, then forces it to the disk. True when every step
// succeeded.
bool overwrite(FileSystem& files, RuntimeRandom& random, const std::string& path, int64_t size) {
    uint64_t words = ((static_cast<uint64_t>(size) - 1) >> 2) + 1;
    OpenFile file(files, path, FileSystem::Access::write, FileSystem::Creation::open_always);
    if (!file.is_open()) return false;
    uint32_t x = static_cast<uint32_t>(random.next()) * 65536u;
    x += static_cast<uint32_t>(random.next());
    uint64_t written = 0;
    for (uint64_t i = 0; i < words; ++i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        const char word[4] = {static_cast<char>(x), static_cast<char>(x >> 8), static_cast<char>(x >> 16),
                              static_cast<char>(x >> 24)};
        if (files.write(file.handle(), {word, 4}) == 4) ++written;
    }
    bool flushed = files.flush(file.handle());
    bool closed = file.close();
    return written == words && flushed && closed;
}

}  // namespace

// Mode 1 replaces a file at the new name; without it an existing name is refused.
int file_ren(lua_State* state) {
    std::string from(check_text(state, 1));
    std::string to(check_text(state, 2));
    bool replacing = !lua_isnoneornil(state, 3) && check_whole(state, 3) == 1;
    FileSystem& files = files_of(state);
    push_one_or_nil(state, replacing ? files.replace(from, to) : files.rename(from, to));
    return 1;
}

int file_del(lua_State* state) {
    std::string path(check_text(state, 1));
    bool overwriting = !lua_isnoneornil(state, 2) && check_whole(state, 2) == 1;
    FileSystem& files = files_of(state);
    if (overwriting) {
        auto status = files.status(path);
        if (!status) {
            lua_pushnil(state);
            return 1;
        }
        if (status->size > 0 && !overwrite(files, random_of(state), path, status->size)) {
            lua_pushnil(state);
            return 1;
        }
    }
    push_one_or_nil(state, files.remove(path));
    return 1;
}

int file_reserved(lua_State* state) {
    return lua_gettop(state) > 0 ? 1 : 0;
}
