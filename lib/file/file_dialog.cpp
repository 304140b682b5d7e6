// f.dlg: the user picks one or more existing files; the choice goes to a global table.
#include <string>

#include "lib/console/console_library.h"
#include "lib/console/file_picker.h"
#include "lib/file/file_functions.h"
#include "lib/glue/number_conversion.h"
#include "lib/glue/script_args.h"
#include "lib/glue/zero_byte.h"

namespace {

// The note is cut to this many bytes before being cut again at any zero byte.
constexpr std::size_t note_limit = 1024;

}  // namespace

int file_dlg(lua_State* state) {
    PickerRequest request;
    request.title = std::string(up_to_zero(check_text(state, 1)));
    request.types = parse_file_types(check_text(state, 2));
    request.note = std::string(up_to_zero(check_text(state, 3).substr(0, note_limit)));
    request.note_rows = check_whole(state, 4);
    lua_settop(state, 5);  // the name is read only after the choice

    auto choice = pick_files(*console_of(state).device, files_of(state), request);
    if (!choice) {
        lua_pushnil(state);
        return 1;
    }
    int count = static_cast<int>(choice->names.size());
    // The array part holds the names; the one hash slot is for index 0, which lies outside Lua's
    // array part.
    lua_createtable(state, count, 1);
    int table = lua_gettop(state);
    lua_pushlstring(state, choice->folder.data(), choice->folder.size());
    // The folder goes at index 0 and the names at 1 through count, in the order the picker gave
    // them.
    lua_rawseti(state, table, 0);
    for (int i = 0; i < count; ++i) {
        const std::string& name = choice->names[static_cast<std::size_t>(i)];
        lua_pushlstring(state, name.data(), name.size());
        lua_rawseti(state, table, i + 1);
    }
    std::string_view global = check_text(state, 5);
    lua_pushglobaltable(state);
    lua_pushlstring(state, global.data(), global.size());
    lua_pushvalue(state, table);
    // The table reaches the script only through the global named by argument 5. On cancel nil is
    // returned, and no global is set.
    lua_settable(state, -3);
    // The count of chosen names is the only value returned.
    push_number(state, count);
    return 1;
}
