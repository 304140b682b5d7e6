/*
 * Checks the interpreter's string functions, string-to-number coercion and global environment by
 * running Lua snippets through eval and comparing the text it returns. Most tests are tables of
 * source and expected output run by check_cases. The format tests instead build their expected
 * text with snprintf over many flag, width and value combinations. The environment tests pin the
 * exact set of globals and the fields of the string table.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "lib/glue/number_conversion.h"

#include "tests/support/script_harness.h"

namespace {

struct Case {
    const char* source;
    const char* expected;  // results joined by ", "; "<error" prefix for a raised error
};

// Expected text must match exactly, except the bare "<error" marker, which accepts any output
// beginning with it, so error messages can change without breaking these tables.
void check_cases(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        std::string got = eval(c.source);
        std::string expected = c.expected;
        if (expected == "<error") {
            // rfind from position 0 can only find a match starting at 0, so this is a prefix test.
            EXPECT_EQ(got.rfind("<error", 0), 0u) << c.source << " gave " << got;
        } else {
            EXPECT_EQ(got, expected) << c.source;
        }
    }
}

// A start of 1.9 behaves as 1, and an empty pattern at start 4 of a three-byte text matches empty
// at 4, giving "4, 3". Starts 0, 5 and -4 are out of range for "abc" and raise errors.
TEST(StringFind, PlainAndPatternRules) {
    check_cases({
        {"return strfind('abc', 'b')", "2, 2"},
        {"return strfind('a.c', '.')", "1, 1"},                   // '.' is special: any byte
        {"return strfind('a.c', '.', 1, nil)", "2, 2"},           // fourth argument, even nil: plain
        {"return strfind('a+b', '+', 1, 0)", "2, 2"},
        {"return strfind('x(y', '(', 1, 1)", "2, 2"},
        {"return strfind('hello', 'l+')", "3, 4"},
        {"return strfind('key = val', '(%w+) = (%w+)')", "1, 9, key, val"},
        {"return strfind('abc', '()b()')", "2, 2, 2, 3"},
        {"return strfind('at 19:', '([0-9]+):')", "4, 6, 19"},    // matched item by item
        {"return strfind('abc', 'c', -1)", "3, 3"},
        {"return strfind('abc', 'a', 2)", "nil"},
        {"return strfind('abc', '', 4)", "4, 3"},
        {"return strfind('abc', 'b', 5)", "<error"},
        {"return strfind('abc', 'b', 0)", "<error"},
        {"return strfind('abc', 'b', -4)", "<error"},
        {"return strfind('abc', 'b', 1.9)", "2, 2"},
        {"return strfind('aXb', '^X')", "nil"},
        {"return strfind('[x]', '[', 1, 1)", "1, 1"},
        {"return strfind('x', '[')", "<error"},
        {"return strfind('x', '%')", "<error"},
        {"return strfind('f(a(b)c)', '%b()')", "2, 8"},
        {"return strfind('a\\0b', '\\0')", "2, 2"},
        {"return string.find(12345, 34)", "3, 4"},
        // Backtracking without end is cut short by an error, not left to run for ever.
        {"return strfind(strrep('a', 40), strrep('a*', 30) .. 'b')", "<error"},
        {"return strfind(strrep('a', 100000) .. 'b', 'a*b')", "1, 100001"},
    });
}

// %1 to %9 name captures, and % before any other non-digit gives that character. A number
// replacement is written as text, and a count limit of 2.7 acts as 2. An empty pattern matches
// before each byte and at the end, four times in "abc".
TEST(StringGsub, ReplacementStringRules) {
    check_cases({
        {"return gsub('hello world', '(o)', '[%1]')", "hell[o] w[o]rld, 2"},
        {"return gsub('abc', '%w', '%%')", "%%%, 3"},
        {"return gsub('abc', '%w', '%x')", "xxx, 3"},            // % before a non-digit: that character
        {"return gsub('abc', '(%w)', '%0')", "<error"},          // %0 is an error
        {"return gsub('abc', '%w', '%1')", "<error"},            // no capture 1
        {"return gsub('abc', '(a)(b)', '%2%1')", "bac, 1"},
        {"return gsub('abc', '()b', '%1')", "a2c, 1"},
        {"return gsub('aaa', 'a', 'b', 2)", "bba, 2"},
        {"return gsub('aaa', 'a', 'b', 2.7)", "bba, 2"},
        {"return gsub('aaa', '^a', 'b')", "baa, 1"},
        {"return gsub('abc', '', '-')", "-a-b-c-, 4"},
        {"return gsub('a.b', '.', '!', 1)", "!.b, 1"},
        {"return gsub('abc', 'b', 5)", "a5c, 1"},
        {"return gsub('abc', 'b', {})", "<error"},
    });
}

// A result of nil, false or a table replaces the match by nothing. With no captures the function
// gets no arguments. The counting case shows one call per match, three for "abc", while the result
// stays empty.
TEST(StringGsub, ReplacementFunctionRules) {
    check_cases({
        {"return gsub('abc', 'b', function() end)", "ac, 1"},          // nil: replaced by nothing
        {"return gsub('abc', 'b', function() return false end)", "ac, 1"},
        {"return gsub('abc', 'b', function() return {} end)", "ac, 1"},
        {"return gsub('abc', 'b', function(...) return select('#', ...) end)", "<error"},  // no select
        {"local n = 0; local r = gsub('abc', '%w', function(...) n = n + 1; return arg[9] end); return r, n", ", 3"},
        {"return gsub('x=1, y=2', '(%w+)=(%w+)', function(k, v) return v .. k end)", "1x, 2y, 2"},
        {"return gsub('abc', 'b', function(x) return x end)", "ac, 1"},  // no captures: no arguments
        {"return gsub('a1', '%d', function(d) return 2.5 end)", "a2.5, 1"},
        {"return gsub('a1', '(%d)', function(d) return d * 2 end)", "a2, 1"},
        {"return gsub('a1', '(%d)', function(d) return d / 2 end)", "a0.5, 1"},
        {"return gsub('ab', '()', function(p) return p end)", "1a2b3, 3"},
    });
}

// "$" anchors only as the last character of a pattern: at the very end of the text,
// not before a final line break; elsewhere, and in a plain search, it is a plain "$".
// "b$" takes the byte-search path, "[b]$" the general matcher.
TEST(StringPatterns, DollarAnchorsAtTheEndOnly) {
    // With "^" and "$" together a match must cover the whole text, so "abcabc" finds nothing and
    // gsub replaces nothing.
    check_cases({
        {"return strfind('abab', 'b$')", "4, 4"},
        {"return strfind('abab', '[b]$')", "4, 4"},
        {"return strfind('ab\\n', 'b$')", "nil"},
        {"return strfind('ab\\n', '[b]$')", "nil"},
        {"return strfind('12a34', '%d+$')", "4, 5"},
        {"return strfind('key=val', '(%w+)$')", "5, 7, val"},
        {"return strfind('abc', '$')", "4, 3"},
        {"return strfind('a$b', '$b')", "2, 3"},
        {"return strfind('ab$c', 'b$', 1, 1)", "2, 3"},
        {"return strfind('abab', 'b$', 1, 1)", "nil"},
        {"return strfind('abc', '^abc$')", "1, 3"},
        {"return strfind('abcabc', '^abc$')", "nil"},
        {"return strfind('abcabc', '^[a]bc$')", "nil"},
        {"return strfind('', '^$')", "1, 0"},
        {"return strfind('a', '^$')", "nil"},
        {"return gsub('abab', 'b$', 'X')", "abaX, 1"},
        {"return gsub('abab', '[b]$', 'X')", "abaX, 1"},
        {"return gsub('ab\\n', 'b$', 'X')", "ab\n, 0"},
        {"return gsub('ab\\n', '[b]$', 'X')", "ab\n, 0"},
        {"return gsub('aa\\naa', 'a+$', 'X')", "aa\nX, 1"},
        {"return gsub('abab', 'b$', function() return 'X' end)", "abaX, 1"},
        {"return gsub('abc', '$', '!')", "abc!, 1"},
        {"return gsub('a$b$', '$b', 'X')", "aX$, 1"},
        {"return gsub('abc', '^abc$', 'X')", "X, 1"},
        {"return gsub('abcabc', '^abc$', 'X')", "abcabc, 0"},
        {"return gsub('abcabc', '^[a]bc$', 'X')", "abcabc, 0"},
    });
}

// %d, %i and %c truncate toward zero, and values are reduced to 32 bits: 2^32 + 5 prints as 5
// under %x, and 2147483648 prints as -2147483648 under %d. Two-digit widths and precisions are
// accepted and three-digit ones refused. A string argument must read as a decimal number.
TEST(StringFormat, ConversionsTruncateAndWrap) {
    check_cases({
        {"return format('%d', 2.9)", "2"},
        {"return format('%d', -2.9)", "-2"},
        {"return format('%i', '42')", "42"},
        {"return format('%x', 255)", "ff"},
        {"return format('%X', 255.9)", "FF"},
        {"return format('%x', -1)", "ffffffff"},
        {"return format('%09x', -2048)", "0fffff800"},
        {"return format('%09x', 4294967296 + 5)", "000000005"},
        {"return format('%u', -1)", "4294967295"},
        {"return format('%o', 8)", "10"},
        {"return format('%d', 2147483648)", "-2147483648"},
        {"return format('%02d:%02d:%02d,%03d', 1, 2, 3, 4)", "01:02:03,004"},
        {"return format('%c%c', 72, 105.5)", "Hi"},
        {"return format('%5.2f|%e|%g', 3.14159, 1, 0.5)", " 3.14|1.000000e+00|0.5"},
        {"return format('%s|%5s|%-3s|%.2s', 'a', 'b', 'c', 'xyz')", "a|    b|c  |xy"},
        {"return format('%s', 12)", "12"},
        {"return format('%s', 2^53)", "9007199254740992"},
        {"return format('%s', 0.1)", "0.1"},
        {"return format('%q', 'a\"b\\\\c\\n')", "\"a\\\"b\\\\c\\\n\""},
        {"return format('%5%')", "<error"},
        {"return format('%100d', 1)", "<error"},
        {"return format('%1.100f', 1)", "<error"},
        {"return format('%99d', 1) == strrep(' ', 98) .. '1'", "true"},
        {"return format('%d')", "<error"},
        {"return format('%d', 'x')", "<error"},
        {"return format('%d', '0x10')", "<error"},
        {"return format('%z', 1)", "<error"},
        {"return format('100%%')", "100%"},
    });
}

// Integer conversions are written without printf; they must match printf itself.
TEST(StringFormat, IntegersMatchPrintf) {
    const std::vector<std::string> specs = {"%d", "%i", "%5d", "%-5d", "%05d", "%-05d", "%02d", "%03d",
                                            "%x", "%X", "%09x", "%-9x", "%o", "%u", "%12u", "%+d", "% 5d",
                                            "%#x", "%.3d", "%8.4x"};
    const std::vector<double> values = {0, 7, -7, 59, 999, 123456, -123456, 2147483647, -2147483648.0, 4294967295.0};
    for (const std::string& spec : specs) {
        for (double value : values) {
            char expected[64];
            // The last character is the conversion letter; d and i take a signed int and the rest
            // an unsigned one, as printf requires.
            char kind = spec.back();
            if (kind == 'd' || kind == 'i') {
                // The double passes through whole_number or bit_pattern before printf, so this
                // compares the written text, padding and flags. How a double becomes an integer is
                // pinned by the ConversionsTruncateAndWrap cases.
                std::snprintf(expected, sizeof expected, spec.c_str(), static_cast<int>(whole_number(value)));
            } else {
                std::snprintf(expected, sizeof expected, spec.c_str(), static_cast<unsigned>(bit_pattern(value)));
            }
            char source[96];
            // %.17g writes each of these doubles exactly, so the Lua source holds the same value;
            // -2147483648.0 is written as -2147483648.
            std::snprintf(source, sizeof source, "return format('%s', %.17g)", spec.c_str(), value);
            EXPECT_EQ(eval(source), expected) << source;
        }
    }
}

// "%.0f" of a whole number is written as an integer; it must match printf itself.
TEST(StringFormat, WholeNumbersWithoutDecimalsMatchPrintf) {
    // printf writes "%.1f" and "%#.0f" of 1 with a decimal point ("1.0" and "1."), so their output
    // must differ from the plain "%.0f" form.
    const std::vector<std::string> specs = {"%.0f", "%5.0f", "%-5.0f", "%05.0f", "%+.0f", "%.1f", "%#.0f"};
    // Values are Lua expressions, covering negative zero, 2^53 to 2^63, 1e300 and both infinities;
    // 2.5 and -0.5 are not whole.
    const std::vector<std::string> values = {"0", "-0.0", "1", "-1", "59", "123456789012", "-(2^53)", "2^62",
                                             "2^63", "-(2^63)", "1e300", "2.5", "-0.5", "1/0", "-1/0"};
    for (const std::string& spec : specs) {
        for (const std::string& value : values) {
            std::string source = "return format('" + spec + "', " + value + ")";
            // The expression is read back from Lua through %.17g and std::stod, so snprintf gets
            // the same double the snippet uses.
            double number = std::stod(eval("return format('%.17g', " + value + ")"));
            // 512 bytes hold the 301 digits printf writes for 1e300 under %.0f.
            char expected[512];
            std::snprintf(expected, sizeof expected, spec.c_str(), number);
            EXPECT_EQ(eval(source), expected) << source;
        }
    }
}

// strbyte refuses positions outside the text, including any position in an empty text. strsub
// clamps: a start of 0 or -100 acts as 1, an end of 100 acts as the length, and an end before the
// start gives an empty string. Fractions truncate, strrep gives an empty result for counts of zero
// or below, and strchar refuses codes outside 0 to 255.
TEST(StringBasics, ByteCharSubRep) {
    check_cases({
        {"return strbyte('A'), ascii('A'), string.byte('A')", "65, 65, 65"},
        {"return strbyte('abc', 3), strbyte('abc', -1)", "99, 99"},
        {"return strbyte('abc', 4)", "<error"},
        {"return strbyte('abc', 0)", "<error"},
        {"return strbyte('')", "<error"},
        {"return strbyte('\\255')", "255"},
        {"return strchar(72, 105)", "Hi"},
        {"return strchar()", ""},
        {"return strchar(256)", "<error"},
        {"return strchar(-1)", "<error"},
        {"return strsub('hello', 2, 3.9), strsub('hello', -3), strsub('hello', 2.5)", "el, llo, ello"},
        {"return strsub('hello', 0), strsub('hello', 4, 2), strsub('hello', -100, 100)", "hello, , hello"},
        {"return strsub('hello')", "<error"},
        {"return strrep('ab', 3), strrep('ab', 2.9), strrep('ab', 0), strrep('ab', -1)", "ababab, abab, , "},
        {"return strlen('a\\0b'), strlen(123), strlen(1.5)", "3, 3, 3"},
        {"return strlower('AbC'), strupper('aBc\\128')", "abc, ABC\x80"},
    });
}

// Strings are read as decimal numbers with optional spaces, sign, point and exponent; hex, "inf",
// empty text and a bare exponent are errors. Overflow goes above 1e308 and underflow goes to 0.
TEST(Numbers, StringsInArithmeticAreDecimal) {
    check_cases({
        {"return '10' + 1", "11"},
        {"return ' 7 ' * '2'", "14"},
        {"return '1.5' * 2", "3"},
        {"return '1e3' + 0", "1000"},
        {"return -'3'", "-3"},
        {"return '7' / 2", "3.5"},
        {"return '0x10' + 0", "<error"},
        {"return 'abc' + 1", "<error"},
        {"return '' + 1", "<error"},
        {"return 'inf' + 1", "<error"},
        {"return '1e' + 1", "<error"},
        {"return ('10' + 1) .. ''", "11"},
        {"return '+.5' + 0, '5.' + 0, '-2E2' + 0", "0.5, 5, -200"},
        {"return '1e400' + 0 > 1e308, '1e-400' + 0", "true, 0"},
    });
}

// The names are in byte order, with "_ERRORMESSAGE" before "a", and whole vectors are compared, so
// both count and order must agree.
TEST(Environment, HoldsExactlyTheListedGlobals) {
    std::vector<std::string> expected = {
        "_ERRORMESSAGE", "a", "arg", "ascii", "c", "f", "format", "gsub", "strbyte", "strchar",
        "strfind", "string", "strlen", "strlower", "strrep", "strsub", "strupper"};
    EXPECT_EQ(global_names(), expected);
}

// arg[0] is the text "snippet", and _ERRORMESSAGE takes a message and returns nothing, which eval
// shows as an empty string.
TEST(Environment, ArgHasNoCountField) {
    check_cases({
        {"return arg[0], arg[1], arg.n, arg[-1]", "snippet, nil, nil, nil"},
        {"return _ERRORMESSAGE('boom')", ""},
    });
}

// The ten functions sit under short names and are the same function values as the strfind-style
// globals; the functions in the last row are absent.
TEST(Environment, StringTableHasItsTenFields) {
    check_cases({
        {"return string.len ~= nil, string.sub ~= nil, string.lower ~= nil, string.upper ~= nil, "
         "string.char ~= nil, string.rep ~= nil, string.byte ~= nil, string.format ~= nil, "
         "string.find ~= nil, string.gsub ~= nil",
         "true, true, true, true, true, true, true, true, true, true"},
        {"return string.len == strlen, string.gsub == gsub, ascii == strbyte, string.find == strfind",
         "true, true, true, true"},
        {"return string.match, string.gmatch, string.pack, string.dump, string.reverse",
         "nil, nil, nil, nil, nil"},
    });
}

}  // namespace
