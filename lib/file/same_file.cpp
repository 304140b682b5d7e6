// f.same: whether two paths name one file (a hard link, a symbolic link, another
// spelling of the path).
#include <string>

#include "lib/file/file_functions.h"
#include "lib/glue/library_context.h"
#include "lib/glue/script_args.h"

int file_same(lua_State* state) {
    std::string first(check_text(state, 1));
    std::string second(check_text(state, 2));
    if (library_context(state).files.same_file(first, second)) {
        push_number(state, 1);
    } else {
        lua_pushnil(state);
    }
    return 1;
}
