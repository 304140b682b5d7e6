/*
 * Checks parse_file_types, which splits filter text at bars into pairs of a description and
 * semicolon-separated patterns, each giving an entry that matches names.
 */
#include <gtest/gtest.h>

#include <string>

#include "lib/console/file_filter.h"

namespace {

TEST(FileTypes, PairsFromTheFilterText) {
    // Matching ignores case: *.SUB takes a.sub and *.srt takes A.SRT.
    auto types = parse_file_types("Subtitles|*.srt;*.SUB|All files|*.*");
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0].description, "Subtitles");
    EXPECT_TRUE(types[0].matches("a.sub"));
    EXPECT_TRUE(types[0].matches("A.SRT"));
    EXPECT_FALSE(types[0].matches("a.idx"));
    EXPECT_TRUE(types[1].matches("anything"));

    EXPECT_EQ(parse_file_types("").size(), 0u);
    EXPECT_EQ(parse_file_types("|*.a").size(), 0u);
    // A description with no pattern after it is dropped.
    EXPECT_EQ(parse_file_types("A|*.a|B").size(), 1u);
    EXPECT_EQ(parse_file_types("A|*.a||B|*.b").size(), 1u);  // an empty description ends the list
    // A zero byte ends the text.
    EXPECT_EQ(parse_file_types(std::string("A\0*.a", 5)).size(), 1u);

    // Only the first 1024 characters count.
    std::string description(1020, 'd');
    auto cut = parse_file_types(description + "|*.srt|B|*.b");
    ASSERT_EQ(cut.size(), 1u);
    // 1020 d's, the bar and "*.s" make 1024 characters, so the pattern is cut there.
    EXPECT_EQ(cut[0].pattern, "*.s");
}

}  // namespace
