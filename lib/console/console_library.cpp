#include "lib/console/console_library.h"

#include "host/register_library.h"

namespace {
const LibraryEntry entries[] = {
    {nullptr, nullptr},
};
}  // namespace

int open_console(lua_State* state) {
    register_library(state, "c", entries);
    return 1;
}
