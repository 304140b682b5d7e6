// f.cwd: the folder the process works in, so that a relative path can be made a
// drive path for f.pne.
#include "lib/file/file_functions.h"

int file_cwd(lua_State* state) {
    std::string folder = files_of(state).current_folder();
    lua_pushlstring(state, folder.data(), folder.size());
    return 1;
}
