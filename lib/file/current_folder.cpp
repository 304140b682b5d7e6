// f.cwd: the folder the process works in, so that a relative path can be made a
// drive path for f.pne.
#include "lib/file/file_functions.h"
#include "lib/glue/library_context.h"

int file_cwd(lua_State* state) {
    std::string folder = library_context(state).files.current_folder();
    lua_pushlstring(state, folder.data(), folder.size());
    return 1;
}
