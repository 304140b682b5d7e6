// a.uni, a.wid, a.ans, a.win, a.utf: text between UTF-16 and UTF-32 files, UTF-8 and
// Windows-1252.
#include <string_view>

#include "lib/glue/script_args.h"
#include "lib/glue/text_buffer.h"
#include "lib/util/text_encoding.h"
#include "lib/util/util_functions.h"

namespace {

// The forms of a.uni and a.wid, by name: units, byte order, and " BOM" when the text
// begins with its byte-order mark.
const char* const form_names[] = {"UTF-16LE BOM", "UTF-16BE BOM", "UTF-32LE BOM", "UTF-32BE BOM",
                                  "UTF-16LE",     "UTF-16BE",     "UTF-32LE",     "UTF-32BE",
                                  nullptr};

UnitForm units_of(int name) { return {name % 4 < 2 ? 2u : 4u, name % 2 == 1}; }
bool is_marked(int name) { return name < 4; }

int name_of(FileForm form) {
    return (form.units.size == 4 ? 2 : 0) + (form.units.big_endian ? 1 : 0) + (form.mark_size == 0 ? 4 : 0);
}

}  // namespace

// The text of a file's bytes as UTF-8, and its form's name: UTF-32 or UTF-16 after
// its byte-order mark, or UTF-16 without a mark when the first four bytes are two
// ASCII characters in it (file_form). Bytes in none of these forms come back as
// they are, without a name; nil when the units are cut short or, in UTF-32, one is
// no character. With a true second argument an unpaired UTF-16 surrogate is read as
// U+FFFD, else as its three-byte form.
int util_uni(lua_State* state) {
    std::string_view bytes = check_text(state, 1);
    const bool lone_replaced = lua_toboolean(state, 2);
    FileForm form = file_form(bytes);
    if (form.units.size == 0) {
        lua_settop(state, 1);
        return 1;
    }
    if (bytes.size() % form.units.size != 0) {
        lua_pushnil(state);
        return 1;
    }
    std::string_view units = bytes.substr(form.mark_size);
    std::size_t bound = form.units.size == 2 ? units.size() / 2 * 3 : units.size();
    TextBuffer out(state);
    std::size_t length = units_to_utf8(units, form.units, lone_replaced, out.room(bound));
    if (length == unreadable) {
        lua_pushnil(state);
        return 1;
    }
    out.commit(length);
    out.push();
    lua_pushstring(state, form_names[name_of(form)]);
    return 2;
}

// Text (UTF-8, else Windows-1252 byte by byte) in a form named as a.uni names it.
int util_wid(lua_State* state) {
    std::string_view text = check_text(state, 1);
    int name = luaL_checkoption(state, 2, nullptr, form_names);
    UnitForm form = units_of(name);
    std::string_view mark = is_marked(name) ? byte_order_mark(form) : std::string_view();
    TextBuffer out(state);
    char* units = out.room(mark.size() + form.size * text.size());
    mark.copy(units, mark.size());
    out.commit(mark.size() + utf8_to_units(text, form, units + mark.size()));
    out.push();
    return 1;
}

// UTF-8 text in Windows-1252; '?' for what that code page lacks.
int util_ans(lua_State* state) {
    std::string_view text = check_text(state, 1);
    TextBuffer out(state);
    out.commit(utf8_to_windows1252(text, out.room(text.size())));
    out.push();
    return 1;
}

// Windows-1252 text in UTF-8.
int util_win(lua_State* state) {
    std::string_view bytes = check_text(state, 1);
    TextBuffer out(state);
    out.commit(windows1252_to_utf8(bytes, out.room(3 * bytes.size())));
    out.push();
    return 1;
}

// How many bytes from the start of the text are valid UTF-8.
int util_utf(lua_State* state) {
    push_number(state, static_cast<double>(utf8_prefix_length(check_text(state, 1))));
    return 1;
}
