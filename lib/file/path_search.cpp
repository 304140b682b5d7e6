// f.pne: resolves a drive path name by name against the file system and gives its
// folder, name and extension as found on disk, in long and short names.
// Results are written as the system writes paths (platform/drive_path_form.h).
#include <cstring>
#include <string>

#include "lib/file/file_functions.h"
#include "lib/glue/append_bounded.h"
#include "lib/glue/library_context.h"
#include "lib/glue/number_conversion.h"
#include "lib/glue/script_args.h"
#include "platform/drive_path_form.h"

namespace {

constexpr std::size_t path_limit = 259;
constexpr uint32_t no_attributes = 0xFFFFFFFFu;

bool is_letter(char byte) {
    return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

bool is_path_separator(char byte) {
    return byte == '\\' || byte == '/';
}

// One of the two texts of a resolved path, with the marks of its last name.
struct PathText {
    char bytes[path_limit + 1] = {};  // the last byte always stays zero
    std::size_t name_mark = 0;
    std::size_t extension_mark = 0;

    void append_name(const std::string& name, bool is_folder) {
        name_mark = std::strlen(bytes);
        append_bounded(bytes, path_limit, name);
        std::size_t end = std::strlen(bytes);  // where the name's zero byte lies
        if (is_folder) bytes[end] = resolved_separator;
        extension_mark = end + 1;
    }

    void mark_extension() {
        for (std::size_t at = extension_mark; at-- > name_mark;) {
            if (bytes[at] == '.') {
                extension_mark = at;
                return;
            }
        }
    }

    // The text from `from` to `to`, ending at the first zero byte inside.
    std::string span(std::size_t from, std::size_t to) const {
        std::string text;
        for (std::size_t at = from; at < to && at < path_limit && bytes[at] != '\0'; ++at) text += bytes[at];
        return text;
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

    std::size_t n = path.size();
    bool drive_syntax = n >= 2 && is_letter(path[0]) && path[1] == ':';
    if (drive_syntax && n <= path_limit) {
        // The working copy: separators become zero bytes, so it falls into names.
        std::string copy = path;
        for (char& byte : copy) {
            if (is_path_separator(byte)) byte = '\0';
        }
        if (n == 3) copy[2] = '\\';
        FileSystem& files = library_context(state).files;
        if (auto drive = files.attributes(copy.substr(0, copy.find('\0')))) {
            resolves = true;
            attributes = *drive;
            append_bounded(long_text.bytes, path_limit, resolved_drive_root(path[0]));
            append_bounded(short_text.bytes, path_limit, resolved_drive_root(path[0]));
            copy[2] = '\\';
            for (std::size_t start = 3; start < n;) {
                std::size_t end = copy.find('\0', start);
                if (end == std::string::npos) end = n;
                auto entry = files.find_first(copy.substr(0, end));
                if (end < n) copy[end] = '\\';
                start = end + 1;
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
