/*
 * Runs Lua snippets that call a's functions with missing, wrong-typed or out-of-range arguments
 * and expects each to fail with a "bad argument" message. It then checks edge values next to those
 * bounds that must still succeed. Each snippet runs on its own through run_snippet, so one failure
 * does not hide the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/script_harness.h"

namespace {

// Each snippet must end in the interpreter's argument error, which ends a run with status 1.
void expect_argument_errors(const std::vector<const char*>& snippets) {
    for (const char* source : snippets) {
        SnippetResult result = run_snippet(source);
        EXPECT_FALSE(result.ok) << source;
        // Only a "bad argument" message counts, so a snippet failing for another reason, such as
        // calling a missing function, still fails the test.
        EXPECT_NE(result.error.find("bad argument"), std::string::npos) << source << ": " << result.error;
    }
}

TEST(UtilArgumentErrors, Integers) {
    expect_argument_errors({
        "a.div()", "a.div(1)", "a.div('x', 2)", "a.div(1, {})", "a.div(1, 2, 'one')",
        "a.div(1, 2, {})",
        // No 32-bit quotient: refused rather than trapping.
        "a.div(1, 0)", "a.div(1, 0.5)", "a.div(-2147483648, -1)", "a.div(-3000000000, -1)",
        "a.bit()", "a.bit(1, '&')", "a.bit(1, nil, 2)", "a.bit({}, '&', 1)", "a.bit(1, {}, 1)",
        "a.bit(1, '&', 'x')",
        "a.int()", "a.int(nil)", "a.int({})", "a.int('1', nil)", "a.int('1', 'x')",
        "a.num()", "a.num(nil)", "a.num('z')", "a.num(1, nil)", "a.num(1, 10, nil)",
        "a.num(1, {}, 1)",
    });
}

TEST(UtilArgumentErrors, HexAndPacking) {
    expect_argument_errors({
        "a.hex()", "a.hex(nil)", "a.hex({})", "a.raw()", "a.raw(nil)", "a.raw({})",
        "a.tab()", "a.tab(nil)", "a.tab({})", "a.tab('a', nil)", "a.tab('a', {})",
        "a.str()", "a.str('abc')", "a.str(nil)", "a.str({}, nil)", "a.str({'a'}, {})",
    });
}

TEST(UtilArgumentErrors, Encodings) {
    expect_argument_errors({
        "a.uni()", "a.uni(nil)", "a.uni({})", "a.wid()", "a.wid('a')", "a.wid('a', nil)", "a.wid({}, 'UTF-16LE')",
        "a.wid('a', 'x')", "a.wid('a', 'utf-16le')", "a.wid('a', '\\255\\254')", "a.ans()", "a.ans({})",
        "a.win()", "a.win({})", "a.utf()", "a.utf(nil)",
    });
}

// The day values bracket 32 bits: day 24857 puts (24857 - 1) × 86400 = 2147558400 seconds past day
// 1, above 2147483647. Day 24856 gives 2147472000 and is accepted below. Day -24855 fails the same
// way on the negative side.
TEST(UtilArgumentErrors, Calendar) {
    expect_argument_errors({
        "a.clk()", "a.clk(5)", "a.clk('t')",
        "a.clk({})",                                 // fields missing
        "a.clk({2000, 1, 1, 0, 0})",                 // second missing
        "a.clk({2000, 1, 1, 'x', 0, 0})",
        "a.clk({[0] = 'soon'})", "a.clk({[0] = {}})",
        // A month outside the table, or a time of the month beyond 32 bits.
        "a.clk({2000, 13, 1, 0, 0, 0})", "a.clk({2000, 0, 1, 0, 0, 0})",
        "a.clk({2000, -5, 1, 0, 0, 0})", "a.clk({2000, 1e10, 1, 0, 0, 0})",
        "a.clk({2000, 1, 24857, 0, 0, 0})", "a.clk({2000, 1, 1, 0, 1, 2147483647})",
        "a.clk({2000, 1, -24855, 0, 0, 0})", "a.clk({2000, 1, 1e12, 0, 0, 0})",
        // Counts whose year does not fit 32 bits.
        "a.clk({[0] = 1e17})", "a.clk({[0] = -1e17})", "a.clk({[0] = 0/0})",
        "a.lyr()", "a.lyr('x')", "a.lyr(nil)", "a.lyr(2000, nil)",
        "a.dly()", "a.dly(nil)", "a.dly('x')",
    });
}

// Values next to the refused ones above, showing where each bound lies.
TEST(UtilArguments, AcceptedWhereErrorsMightBeExpected) {
    EXPECT_EQ(eval("return a.div(7, 2, nil)"), "3, 1");
    EXPECT_EQ(eval("return a.div(-2147483648, 1)"), "-2147483648, 0");
    EXPECT_EQ(eval("return a.div(1, 1e10)"), "0, 1");  // the divisor converts to -2147483648
    // A nil first argument is accepted when the second is given, unlike a.lyr(2000, nil), which is
    // refused above.
    EXPECT_EQ(eval("return a.lyr(nil, 2000)"), "1");
    // The widest time of the month and the outermost years still have counts.
    EXPECT_EQ(eval("local t = {2000, 1, 24856, 0, 0, 0}; a.clk(t); return t[0]"), "3094156800");
    EXPECT_EQ(eval("local t = {2000, 1, -24854, 0, 0, 0}; a.clk(t); return t[0]"), "-1200787200");
    // A count in t[0] is converted back to fields t[1] to t[3]. These two counts are the largest
    // and smallest accepted, giving the years 2147483647 and -2147483648, the ends of the 32-bit
    // range.
    EXPECT_EQ(eval("local t = {[0] = 67767976233446400}; a.clk(t); return t[1], t[2], t[3]"),
              "2147483647, 12, 31");
    EXPECT_EQ(eval("local t = {[0] = -67768100567971200}; a.clk(t); return t[1], t[2], t[3]"),
              "-2147483648, 1, 1");
    // One day past the largest count, or eight seconds before the smallest, is refused.
    EXPECT_FALSE(run_snippet("a.clk({[0] = 67767976233446400 + 86400})").ok);
    EXPECT_FALSE(run_snippet("a.clk({[0] = -67768100567971200 - 8})").ok);
}

}  // namespace
