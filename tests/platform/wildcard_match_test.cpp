/*
 * Checks wildcard_match, where "*" matches any run of characters including none, "?" matches
 * exactly one, and only ASCII letters match regardless of case; both empty pattern and name match.
 */
#include <gtest/gtest.h>

#include <initializer_list>

#include "platform/wildcard_match.h"

namespace {

TEST(WildcardMatch, StarsQuestionMarksAndCase) {
    struct Case {
        const char* pattern;
        const char* name;
        bool matches;
    };
    // "*ab" against "aab" needs the star to give back a character after a first try fails.
    for (const Case& c : std::initializer_list<Case>{
             {"*.srt", "Movie.SRT", true},
             {"*.srt", "movie.srt.bak", false},
             {"*.srt", ".srt", true},
             {"*.*", "README", true},
             {"*.*", "a.b", true},
             {"*", "", true},
             {"", "", true},
             {"", "a", false},
             {"?", "", false},
             {"?b", "ab", true},
             {"a*b*c", "aXXbYYc", true},
             {"a*b*c", "aXXbYY", false},
             {"*ab", "aab", true},
             {"a*", "A", true},
             {"\xe9*", "\xc9t\xe9", false},  // only ASCII letters fold
         }) {
        EXPECT_EQ(wildcard_match(c.pattern, c.name), c.matches) << c.pattern << " " << c.name;
    }
}

}  // namespace
