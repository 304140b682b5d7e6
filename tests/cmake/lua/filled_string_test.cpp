#include "cmake/lua/filled_string.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/block_memory.h"

namespace {

class FilledString : public ::testing::Test {
protected:
    FilledString() : state(lua_newstate(script_allocator, nullptr)) {}
    ~FilledString() override { lua_close(state); }

    // The string left on top of the stack, checked as the only thing pushed.
    std::string pushed() {
        EXPECT_EQ(lua_gettop(state), 1);
        EXPECT_EQ(lua_type(state, -1), LUA_TSTRING);
        size_t length = 0;
        const char* bytes = lua_tolstring(state, -1, &length);
        return std::string(bytes, length);
    }

    lua_State* state;
};

std::string pattern(size_t size) {
    std::string text(size, '\0');
    for (size_t i = 0; i < size; ++i) text[i] = static_cast<char>(i * 7 % 251);
    return text;
}

// Short strings are interned and long ones are not: sizes around the border (40
// bytes), each filled whole, in part and not at all.
TEST_F(FilledString, HoldsWhatTheFillWrote) {
    for (size_t size : {size_t{0}, size_t{1}, size_t{40}, size_t{41}, size_t{100000}}) {
        for (size_t written : {size, size / 2, size_t{0}}) {
            SCOPED_TRACE("size " + std::to_string(size) + ", written " + std::to_string(written));
            std::string expected = pattern(written);
            push_filled_string(state, size, [&](char* bytes, size_t room) {
                EXPECT_EQ(room, size);
                std::memcpy(bytes, expected.data(), written);
                return written;
            });
            EXPECT_EQ(pushed(), expected);
            // A short result is the interned string of its bytes.
            lua_pushlstring(state, expected.data(), expected.size());
            EXPECT_TRUE(lua_rawequal(state, -1, -2));
            lua_settop(state, 0);
        }
    }
}

// A full collection while the bytes are written keeps the string being filled, and
// the string stays whole afterwards.
TEST_F(FilledString, SurvivesACollectionWhileFilled) {
    std::string expected = pattern(3 * 1000 * 1000);
    push_filled_string(state, expected.size(), [&](char* bytes, size_t room) {
        std::memcpy(bytes, expected.data(), room / 2);
        lua_gc(state, LUA_GCCOLLECT);
        std::memcpy(bytes + room / 2, expected.data() + room / 2, room - room / 2);
        return room;
    });
    lua_gc(state, LUA_GCCOLLECT);
    EXPECT_EQ(pushed(), expected);
    EXPECT_EQ(lua_tostring(state, -1)[expected.size()], '\0');
}

}  // namespace
