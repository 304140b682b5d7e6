// The string functions (and strings in arithmetic) on random subjects, patterns, replacements and formats.
// A call may end normally or raise a script error; nothing else is acceptable.
#include <fuzzer/FuzzedDataProvider.h>

#include <lua.hpp>

#include <string>

#include "host/library_context.h"
#include "host/script_state.h"
#include "platform/memory_console.h"

namespace {

// The console, context and script are static, so the state built here lives for the whole process
// and every input runs in it.
lua_State* make_state() {
    static MemoryConsole console;
    static LibraryContext context(console, native_file_system());
    // A lower step budget, so runaway patterns end quickly.
    context.pattern_steps = 100'000;
    // The name is copied into a writable array because the argument list takes char pointers,
    // which a string literal cannot give.
    char program[] = "fuzz";
    char* words[] = {program};
    static ScriptState script(context, 1, words);
    lua_State* state = script.lua();
    // Replacement functions for gsub, kept as globals R1..R4.
    luaL_dostring(state,
                  "function R1(...) end "
                  "function R2(x) return x end "
                  "function R3() return 2.5 end "
                  "function R4(x, y) return {} end "
                  "function ADD(x, y) return x + y end");
    return state;
}

void push_text(lua_State* state, const std::string& text) { lua_pushlstring(state, text.data(), text.size()); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Made on the first input only, then reused.
    static lua_State* state = make_state();
    FuzzedDataProvider input(data, size);
    // The choice is taken first, then a subject of up to 512 bytes and a pattern of up to 48. The
    // pattern also serves as the format string and as the second operand of ADD.
    int choice = input.ConsumeIntegralInRange(0, 6);
    std::string subject = input.ConsumeRandomLengthString(512);
    std::string pattern = input.ConsumeRandomLengthString(48);
    // A fresh stack puts the function at index 1 and its arguments after it.
    lua_settop(state, 0);
    switch (choice) {
        case 0: {  // find
            lua_getglobal(state, "strfind");
            push_text(state, subject);
            push_text(state, pattern);
            // The start runs from -600 to 600, so negative starts and starts past a 512-byte
            // subject are both reached.
            lua_pushinteger(state, input.ConsumeIntegralInRange(-600, 600));
            int args = 3;
            if (input.ConsumeBool()) {
                lua_pushnil(state);
                ++args;
            }
            // There is no message handler. A result or a script error is equally acceptable, so
            // the status is not checked.
            lua_pcall(state, args, LUA_MULTRET, 0);
            break;
        }
        case 1:  // gsub with a string replacement
        case 2: {  // gsub with a function replacement
            lua_getglobal(state, "gsub");
            push_text(state, subject);
            push_text(state, pattern);
            if (choice == 1) {
                push_text(state, input.ConsumeRandomLengthString(32));
            } else {
                const char* names[] = {"R1", "R2", "R3", "R4"};
                lua_getglobal(state, names[input.ConsumeIntegralInRange(0, 3)]);
            }
            int args = 3;
            if (input.ConsumeBool()) {
                // The count may be negative, zero or larger than any number of matches.
                lua_pushinteger(state, input.ConsumeIntegralInRange(-2, 600));
                ++args;
            }
            lua_pcall(state, args, LUA_MULTRET, 0);
            break;
        }
        case 3: {  // format with a few numbers and strings
            lua_getglobal(state, "format");
            push_text(state, pattern);
            // One for the format string, plus 0 to 4 values.
            int args = 1 + input.ConsumeIntegralInRange(0, 4);
            for (int i = 1; i < args; ++i) {
                if (input.ConsumeBool()) {
                    lua_pushnumber(state, input.ConsumeFloatingPoint<double>());
                } else {
                    push_text(state, input.ConsumeRandomLengthString(130));
                }
            }
            lua_pcall(state, args, LUA_MULTRET, 0);
            break;
        }
        case 4: {  // byte
            lua_getglobal(state, "strbyte");
            push_text(state, subject);
            // The position is a double, so fractional and very large values reach strbyte.
            lua_pushnumber(state, input.ConsumeFloatingPoint<double>());
            lua_pcall(state, 2, LUA_MULTRET, 0);
            break;
        }
        case 5: {  // sub
            lua_getglobal(state, "strsub");
            push_text(state, subject);
            lua_pushnumber(state, input.ConsumeFloatingPoint<double>());
            lua_pushnumber(state, input.ConsumeFloatingPoint<double>());
            lua_pcall(state, 3, LUA_MULTRET, 0);
            break;
        }
        default: {  // strings in arithmetic
            lua_getglobal(state, "ADD");
            push_text(state, subject);
            push_text(state, pattern);
            lua_pcall(state, 2, 1, 0);
            break;
        }
    }
    // Drops whatever the call left: its results or its error message.
    lua_settop(state, 0);
    return 0;
}
