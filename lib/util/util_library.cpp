#include "lib/util/util_library.h"

#include "host/register_library.h"

namespace {
const LibraryEntry entries[] = {
    {nullptr, nullptr},
};
}  // namespace

int open_util(lua_State* state) {
    register_library(state, "a", entries);
    return 1;
}
