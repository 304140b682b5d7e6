/*
 * Checks append_bounded, which appends one or more texts to a zero-terminated buffer of a given
 * size, against expected contents and return values. The expected returns are the full lengths of
 * the appended texts plus one, whatever the starting content or the cut: "abc" and "def" give 3 +
 * 3 + 1 = 7.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "lib/glue/append_bounded.h"

namespace {

TEST(AppendBounded, AppendsWhileRoomIsLeft) {
    struct Case {
        const char* start;
        size_t size;
        std::string a, b;
        const char* want;
        size_t result;
    };
    const Case cases[] = {
        {"", 16, "abc", "def", "abcdef", 7},
        {"xy", 16, "abc", "", "xyabc", 4},
        {"", 4, "abc", "def", "abc", 7},       // cut at size - 1
        {"", 5, "abc", "def", "abcd", 7},      // cut inside the second text
        {"xyz", 4, "abc", "d", "xyz", 5},      // full already: nothing fits
        {"", 1, "abc", "def", "", 7},          // room for the terminator only
        {"", 16, std::string("ab\0cd", 5), "e", "abe", 4},  // a text ends at its zero byte
    };
    for (const Case& c : cases) {
        char buffer[32];
        std::memset(buffer, '#', sizeof buffer);
        std::strcpy(buffer, c.start);
        size_t result = append_bounded(buffer, c.size, c.a, c.b);
        EXPECT_STREQ(buffer, c.want) << c.start << "+" << c.a << "+" << c.b << " in " << c.size;
        EXPECT_EQ(result, c.result) << c.want;
        // The buffer is filled with '#' before the copy, so a '#' still at index size shows
        // nothing was written there.
        EXPECT_EQ(buffer[c.size], '#') << "wrote past the buffer for " << c.want;
    }
}

TEST(AppendBounded, TakesAnyNumberOfTexts) {
    char buffer[8] = "";
    EXPECT_EQ(append_bounded(buffer, sizeof buffer, "/home", "/", "user", ".txt"), 15u);
    EXPECT_STREQ(buffer, "/home/u");
    char single[8] = "ab";
    EXPECT_EQ(append_bounded(single, sizeof single, "cd"), 3u);
    EXPECT_STREQ(single, "abcd");
}

}  // namespace
