#include "lib/file/file_library.h"

#include "host/register_library.h"

namespace {
const LibraryEntry entries[] = {
    {nullptr, nullptr},
};
}  // namespace

int open_file(lua_State* state) {
    register_library(state, "f", entries);
    return 1;
}
