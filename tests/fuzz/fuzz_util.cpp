// The utility functions a.int, a.num, a.raw, a.tab, a.str, a.clk and the text
// encodings on random arguments of random types. A call may end normally or raise a
// script error; nothing else is acceptable. UTF-16 and UTF-32 text that a.uni reads
// comes back from a.wid in the form a.uni named, byte for byte.
#include <fuzzer/FuzzedDataProvider.h>

#include <lua.hpp>

#include <cstdlib>
#include <string>
#include <string_view>

#include "host/library_context.h"
#include "host/script_state.h"
#include "platform/memory_console.h"

namespace {

const char* const functions[] = {"int", "num", "raw", "tab", "str", "clk", "uni", "wid", "ans", "utf", "win"};

lua_State* make_state() {
    static MemoryConsole console;
    static LibraryContext context(console, native_file_system());
    char program[] = "fuzz";
    char* words[] = {program};
    static ScriptState script(context, 1, words);
    lua_State* state = script.lua();
    return state;
}

void push_text(lua_State* state, const std::string& text) { lua_pushlstring(state, text.data(), text.size()); }

// A number: small, integral, huge, fractional, infinite or NaN.
void push_any_number(lua_State* state, FuzzedDataProvider& input) {
    switch (input.ConsumeIntegralInRange(0, 3)) {
        case 0: lua_pushinteger(state, input.ConsumeIntegralInRange<lua_Integer>(-40, 40)); break;
        case 1: lua_pushinteger(state, input.ConsumeIntegral<int64_t>()); break;
        case 2: lua_pushnumber(state, input.ConsumeIntegral<int32_t>() + 0.5); break;
        default: lua_pushnumber(state, input.ConsumeFloatingPoint<double>()); break;
    }
}

void push_value(lua_State* state, FuzzedDataProvider& input, int depth);

// A table with fields that a.clk and a.str read: list entries and calendar names.
void push_table(lua_State* state, FuzzedDataProvider& input, int depth) {
    static const char* const keys[] = {"year", "month", "day", "hour", "min", "sec", "wday", "yday", "isdst", "utc"};
    lua_newtable(state);
    int count = input.ConsumeIntegralInRange(0, 8);
    for (int i = 0; i < count; ++i) {
        if (input.ConsumeBool()) {
            push_value(state, input, depth + 1);
            lua_rawseti(state, -2, input.ConsumeIntegralInRange(1, 6));
        } else {
            lua_pushstring(state, keys[input.ConsumeIntegralInRange(0, 9)]);
            push_value(state, input, depth + 1);
            lua_rawset(state, -3);
        }
    }
}

void push_value(lua_State* state, FuzzedDataProvider& input, int depth) {
    switch (input.ConsumeIntegralInRange(0, depth < 2 ? 4 : 3)) {
        case 0: lua_pushnil(state); break;
        case 1:
        case 2: push_any_number(state, input); break;
        case 3: push_text(state, input.ConsumeRandomLengthString(96)); break;
        default: push_table(state, input, depth); break;
    }
}

// a.wid(a.uni(bytes)) must give the bytes again when a.uni names a form.
void check_round_trip(lua_State* state, const std::string& bytes) {
    lua_settop(state, 0);
    lua_getglobal(state, "a");
    lua_getfield(state, 1, "wid");
    lua_getfield(state, 1, "uni");
    push_text(state, bytes);
    lua_call(state, 1, 2);
    if (lua_isnil(state, -1)) return;
    lua_call(state, 2, 1);
    size_t length = 0;
    const char* back = lua_tolstring(state, -1, &length);
    if (std::string_view(back, length) != bytes) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static lua_State* state = make_state();
    FuzzedDataProvider input(data, size);
    lua_settop(state, 0);
    lua_getglobal(state, "a");
    int function = input.ConsumeIntegralInRange(0, 10);
    if (function == 6 && input.ConsumeBool()) {
        static const std::string marks[] = {"\xFF\xFE", "\xFE\xFF", {"\xFF\xFE\0\0", 4}, {"\0\0\xFE\xFF", 4}, ""};
        const std::string& mark = marks[input.ConsumeIntegralInRange(0, 4)];
        check_round_trip(state, mark + input.ConsumeRemainingBytesAsString());
        lua_settop(state, 0);
        return 0;
    }
    lua_getfield(state, -1, functions[function]);
    int args = input.ConsumeIntegralInRange(0, 3);
    for (int i = 0; i < args; ++i) push_value(state, input, 0);
    lua_pcall(state, args, LUA_MULTRET, 0);
    lua_settop(state, 0);
    return 0;
}
