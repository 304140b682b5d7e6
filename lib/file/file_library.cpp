#include "lib/file/file_library.h"

#include "host/register_library.h"
#include "lib/file/file_functions.h"

namespace {
const LibraryEntry entries[] = {
    {"chk", file_chk},
    {"load", file_load},
    {"save", file_save},
    {nullptr, nullptr},
};
}  // namespace

int open_file(lua_State* state) {
    register_library(state, "f", entries);
    return 1;
}
