// f.same: whether two paths name one file (a hard link, a symbolic link, another
// spelling of the path).
#include <string>

#include "lib/file/file_functions.h"
#include "lib/glue/script_args.h"

int file_same(lua_State* state) {
    std::string first(check_text(state, 1));
    std::string second(check_text(state, 2));
    push_one_or_nil(state, files_of(state).same_file(first, second));
    return 1;
}
