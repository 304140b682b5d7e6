// f.dlg: the user picks one or more existing files; the choice goes to a global table.
#include <string>

#include "lib/console/file_picker.h"
#include "lib/file/file_functions.h"
#include "lib/glue/library_context.h"
#include "lib/glue/number_conversion.h"
#include "lib/glue/script_args.h"

namespace {

constexpr std::size_t note_limit = 1024;

// At most `limit` bytes, ending at the first zero byte.
std::string bounded_text(std::string_view text, std::size_t limit) {
    text = text.substr(0, limit);
    return std::string(text.substr(0, text.find('\0')));
}

}  // namespace

int file_dlg(lua_State* state) {
    PickerRequest request;
    request.title = bounded_text(check_text(state, 1), std::string_view::npos);
    request.types = parse_file_types(check_text(state, 2));
    request.note = bounded_text(check_text(state, 3), note_limit);
    request.note_rows = check_whole(state, 4);
    lua_settop(state, 5);  // the name is read only after the choice

    LibraryContext& context = library_context(state);
    auto choice = pick_files(context.console_device, context.files, request);
    if (!choice) {
        lua_pushnil(state);
        return 1;
    }
    int count = static_cast<int>(choice->names.size());
    lua_createtable(state, count, 1);
    int table = lua_gettop(state);
    lua_pushlstring(state, choice->folder.data(), choice->folder.size());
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
    lua_settable(state, -3);
    push_number(state, count);
    return 1;
}
