// f.pne: resolves a drive path name by name against the file system and gives its
// folder, name and extension as found on disk, in long and short names.
// Results are written as the system writes paths (platform/drive_path_form.h).
#include <algorithm>
#include <optional>
#include <string>

#include "lib/file/file_functions.h"
#include "lib/glue/number_conversion.h"
#include "lib/glue/script_args.h"
#include "lib/glue/zero_byte.h"
#include "platform/drive_path_form.h"
#include "platform/drive_path_names.h"

namespace {

// The longest path taken, and the most a resolved path holds.
constexpr std::size_t path_limit = 259;
constexpr uint32_t no_attributes = 0xFFFFFFFFu;

bool is_letter(char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

// One of the two texts of a resolved path, with the marks of its last name: where the
// name begins and where its extension does.
struct PathText {
    std::string text;
    std::size_t name_mark = 0;
    std::size_t extension_mark = 0;

    // Appends a name, and a separator after a folder, as far as there is room: a name
    // ends by path_limit - 1 characters, and a folder's separator after the last of
    // them gives way to the next name.
    void append_name(std::string_view name, bool is_folder) {
        constexpr std::size_t room = path_limit - 1;
        name_mark = text.size();
        text.resize(std::min(text.size(), room));
        text.append(up_to_zero(name).substr(0, room - text.size()));
        extension_mark = text.size() + 1;
        if (is_folder) text.push_back(resolved_separator);
    }

    // Moves the extension mark back to the last "." of the last name, if it has one.
    void mark_extension() {
        for (std::size_t at = extension_mark; at-- > name_mark;) {
            if (at < text.size() && text[at] == '.') {
                extension_mark = at;
                return;
            }
        }
    }

    // The text from `from` to `to`, as far as it goes.
    std::string span(std::size_t from, std::size_t to) const {
        from = std::min(from, text.size());
        return text.substr(from, std::clamp(to, from, text.size()) - from);
    }
};

void store_field(lua_State* state, int table, const char* key, const std::string& value) {
    lua_pushstring(state, key);
    lua_pushlstring(state, value.data(), value.size());
    lua_rawset(state, table);
}

void store_fields(lua_State* state, const PathText& long_text, const PathText& short_text) {
    const char* keys[2][3] = {{"lp", "ln", "le"}, {"sp", "sn", "se"}};
    const PathText* texts[2] = {&long_text, &short_text};
    for (int i = 0; i < 2; ++i) {
        const PathText& text = *texts[i];
        store_field(state, 1, keys[i][0], text.span(0, text.name_mark));
        store_field(state, 1, keys[i][1], text.span(text.name_mark, text.extension_mark));
        store_field(state, 1, keys[i][2], text.span(text.extension_mark, path_limit));
    }
}

}  // namespace

int file_pne(lua_State* state) {
    luaL_checktype(state, 1, LUA_TTABLE);
    std::string path(check_text(state, 2));
    int32_t mode = opt_whole(state, 3, 0);

    PathText long_text;
    PathText short_text;
    bool resolves = false;
    uint32_t attributes = no_attributes;

    const std::size_t n = path.size();
    bool drive_syntax = n >= 2 && is_letter(path[0]) && path[1] == ':';
    if (drive_syntax && n <= path_limit) {
        // Separators, and zero bytes, all become "\".
        std::string walk = path;
        std::replace_if(walk.begin(), walk.end(), [](char byte) { return is_path_separator(byte) || byte == '\0'; },
                        '\\');
        // The drive test: a three-character path is the drive's root; a longer one is
        // taken up to its first separator (the drive alone when it follows the colon).
        const std::string drive = n == 3 ? walk.substr(0, 2) + "\\" : walk.substr(0, walk.find('\\'));
        FileSystem& files = files_of(state);
        if (auto drive_attributes = files.attributes(drive)) {
            resolves = true;
            attributes = *drive_attributes;
            long_text.text = short_text.text = resolved_drive_root(path[0]);
            // The names are those after the third character, whatever it was.
            if (n > 2) walk[2] = '\\';
            for (const std::optional<FileSystem::Entry>& entry : files.find_each(walk)) {
                resolves = entry.has_value();
                if (!entry) {
                    attributes = no_attributes;
                    continue;
                }
                attributes = entry->attributes;
                bool is_folder = (entry->attributes & FileSystem::folder_attribute) != 0;
                long_text.append_name(entry->long_name, is_folder);
                short_text.append_name(entry->short_name, is_folder);
            }
            if (resolves) {
                long_text.mark_extension();
                short_text.mark_extension();
            }
        }
    }

    store_fields(state, long_text, short_text);
    if (mode == 0) {
        push_number(state, !resolves ? 0 : (attributes & FileSystem::folder_attribute) ? 2 : 1);
    } else {
        push_number(state, resolves ? static_cast<double>(attributes) : -1);
    }
    return 1;
}
