// The byte-search shortcuts of find and gsub must give what the general matcher gives.
// A pattern whose plain characters are written as one-character sets "[x]" takes the
// general path, so each pattern is compared with that twin on random subjects.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/support/script_harness.h"

namespace {

std::string lua_quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        out += "\\" + std::to_string(c);
    }
    return out + "\"";
}

std::string random_text(std::mt19937& random, size_t length) {
    static const char alphabet[] = "ab\r\n1:,%";
    std::string text;
    std::uniform_int_distribution<size_t> pick(0, sizeof alphabet - 2);
    for (size_t i = 0; i < length; ++i) text.push_back(alphabet[pick(random)]);
    return text;
}

TEST(StringSearchShortcuts, AgreeWithTheGeneralMatcher) {
    const std::vector<std::pair<std::string, std::string>> patterns = {
        {"\r\n", "[\r][\n]"},        {"\n", "[\n]"},             {"ab", "[a][b]"},
        {"a+", "[a]+"},                {"\n(%d)\n", "[\n](%d)[\n]"}, {"1:(.)", "[1][:](.)"},
        {"a.-b", "[a].-[b]"},          {"%%", "[%%]"},              {"b$", "[b]$"},
        {"(%d%d:%d)", "(%d%d[:]%d)"},  {".(1):", ".(1)[:]"},        {"%d%%,", "%d[%%][,]"},
        {"()a%d?", "()[a]%d?"},        {"(.)b+a", "(.)[b]+[a]"},    {"%a[\r%d]\n", "%a[\r%d][\n]"},
    };
    const std::vector<std::string> replacements = {"X", "%%", "", "<%0>"};
    std::mt19937 random(12345);
    for (int round = 0; round < 40; ++round) {
        std::string subject = lua_quoted(random_text(random, 1 + round * 3));
        for (const auto& [fast, general] : patterns) {
            for (const std::string& replacement : replacements) {
                std::string call = "(" + subject + ", " + lua_quoted(fast) + ", " + lua_quoted(replacement);
                std::string twin = "(" + subject + ", " + lua_quoted(general) + ", " + lua_quoted(replacement);
                EXPECT_EQ(eval("return gsub" + call + ")"), eval("return gsub" + twin + ")")) << call;
                EXPECT_EQ(eval("return gsub" + call + ", 2)"), eval("return gsub" + twin + ", 2)")) << call;
            }
            std::string find = "(" + subject + ", " + lua_quoted(fast);
            std::string find_twin = "(" + subject + ", " + lua_quoted(general);
            EXPECT_EQ(eval("return strfind" + find + ")"), eval("return strfind" + find_twin + ")")) << find;
            EXPECT_EQ(eval("return strfind" + find + ", 3)"), eval("return strfind" + find_twin + ", 3)"))
                << find;
        }
    }
}

// Patterns that never backtrack are matched item by item; a trailing "\1-" (no
// subject holds byte 1) sends the twin through the general matcher. Some ("a*b*a",
// "%d?%d?") must be refused by the item-by-item matcher: a shorter run matches.
TEST(StringSearchShortcuts, LinearPatternsAgreeWithTheGeneralMatcher) {
    const std::vector<std::string> patterns = {
        "(%d%d):(%d)(.)(%d)", "1:", "a.b", "(a)(b)", "((%d)1)", "[%d:]%A", "%%(.)", "^(%d)",
        "\r\n", "(a", "[^a%d]", "(%d)(%d)(%d)(%d)(%d)(%d)(%d)(%d)(%d)(%d)",
        "\n(%d+)\n(%d%d:%d)", "(%d+)a", "a%d*b", "%a+", "(b*)", "1+", "(%d*):%d+", "[ab]+%d",
        "%d+1", ":*.", "(a+)(b+)", "a*b*a", "1?:*1", "()", "(()a)()", "()a%d?", "(%d%d?):", "(a?)(b?)",
        "a?()b?1", "%d?%d?", "1?1", "(%d+):(%d%d)([^\n])(%d+)([ \t]*:[ \t]*)(%d+)()",
        // bounded runs of one item, and the same items parted by captures
        "%d%d?%d?:", "1?11?", "a?a?b", "(%d?)%d?", "%d?(%d)%d?a", "%d%d?%d?%d", "b%d%d?%d?",
        "\n(%d+)\n(%d%d?:%d%d:%d%d[^\n]%d%d?%d?[ \t]*:[ \t]*)",
    };
    const std::vector<std::string> replacements = {"X", "[%1]", "%2%1", ""};
    std::mt19937 random(2024);
    for (int round = 0; round < 40; ++round) {
        std::string subject = lua_quoted(random_text(random, 1 + round * 3));
        for (const std::string& fixed : patterns) {
            std::string general = fixed + "\1-";
            for (const std::string& replacement : replacements) {
                std::string call = "(" + subject + ", " + lua_quoted(fixed) + ", " + lua_quoted(replacement) + ")";
                std::string twin = "(" + subject + ", " + lua_quoted(general) + ", " + lua_quoted(replacement) + ")";
                EXPECT_EQ(eval("return gsub" + call), eval("return gsub" + twin)) << call;
            }
            std::string find = "(" + subject + ", " + lua_quoted(fixed) + ", 2)";
            std::string find_twin = "(" + subject + ", " + lua_quoted(general) + ", 2)";
            EXPECT_EQ(eval("return strfind" + find), eval("return strfind" + find_twin)) << find;
            const std::string show = "function(a, b, c) return '<' .. (a or '') .. '|' .. (b or '') .. '|' .. "
                                     "(c or '') .. '>' end";
            EXPECT_EQ(eval("return gsub(" + subject + ", " + lua_quoted(fixed) + ", " + show + ")"),
                      eval("return gsub(" + subject + ", " + lua_quoted(general) + ", " + show + ")"))
                << fixed;
        }
    }
}

// Searches that take turns among more patterns than the matcher keeps plans for, and
// searches inside a gsub's function, which plan while the gsub's own plan is in use.
TEST(StringSearchShortcuts, PlansKeptFromEarlierSearchesMatchTheirOwnPatterns) {
    const std::string source = R"lua(
        local function text(v) if v == nil then return "nil" end return "" .. v end
        local patterns = {"(%d+)a", "(%d%d):(%d)", "a%d*b", "%a+", "(b*)", "1+", "^(%d)", "(%d)"}
        local subject = "12a 34:5 a123b ab bb 111"
        local function find(i, from)
          local a, b, c, d = strfind(subject, patterns[i] .. TAIL, from)
          return text(a) .. " " .. text(b) .. " " .. text(c) .. " " .. text(d) .. ";"
        end
        local out = ""
        for round = 1, 3 do
          for i = 1, #patterns do out = out .. find(i, round) end
        end
        return out .. gsub(subject, "(%d+)" .. TAIL, function(digits)
          local found = ""
          for i = #patterns, 1, -1 do found = found .. find(i, 3) end
          return digits .. "[" .. found .. "]"
        end)
    )lua";
    const std::string kept = eval("TAIL = ''" + source);
    EXPECT_EQ(kept, eval("TAIL = '\\1-'" + source));
    EXPECT_NE(kept.find("1 3 12 nil;"), std::string::npos) << kept;
}

TEST(StringSearchShortcuts, PlainReplacementNamingACaptureIsAnError) {
    EXPECT_EQ(eval("return gsub('abc', 'x', '%1')"), "abc, 0");  // no match: no error
    EXPECT_EQ(eval("return gsub('abc', 'b', '%1')").rfind("<error", 0), 0u);
    EXPECT_EQ(eval("return gsub('a\\0b\\0', '\\0', '-')"), "a-b-, 2");
    // find takes a pattern without special characters as plain text; gsub never does.
    EXPECT_EQ(eval("return strfind('xa)', 'a)')"), "2, 3");
    EXPECT_EQ(eval("return gsub('xa)', 'a)', '-')").rfind("<error", 0), 0u);
}

}  // namespace
