/*
 * Checks how text is split into pieces that take screen cells. first_piece reads either one valid
 * UTF-8 character or else a single byte, giving its size and width in cells. character_cells gives
 * one code point's width. text_cells, head_in_cells, tail_in_cells, last_piece_start and
 * fit_to_cells measure and cut text on piece boundaries. append_utf8 encodes a code point. The
 * `utf8` flag chooses between decoding UTF-8 and taking one byte per one-cell piece.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/character_widths.h"
#include "platform/text_cells.h"
#include "platform/utf8.h"

namespace {

// The pieces of a text, each as its bytes and cells.
std::vector<std::pair<std::string, int>> pieces(std::string_view text, bool utf8) {
    // Collects each piece as its bytes and cells. The loop ends only if first_piece never returns
    // size 0 for text that is not empty.
    std::vector<std::pair<std::string, int>> found;
    while (!text.empty()) {
        const TextPiece piece = first_piece(text, utf8);
        found.emplace_back(std::string(text.substr(0, piece.size)), piece.cells);
        text.remove_prefix(piece.size);
    }
    return found;
}

using Pieces = std::vector<std::pair<std::string, int>>;

TEST(TextCells, Utf8SequencesArePiecesOfTheirCharactersCells) {
    struct Case {
        const char* name;
        std::string text;
        Pieces want;
    };
    // Every malformed or disallowed sequence (overlong, surrogate, past the last code point, cut
    // short, stray continuation, C1 control) falls back to one-byte pieces of one cell each. A
    // combining mark is its own piece of 0 cells.
    const Case cases[] = {
        {"ascii", "ab", {{"a", 1}, {"b", 1}}},
        {"two bytes", "\xc3\x89p", {{"\xc3\x89", 1}, {"p", 1}}},
        {"wide", "\xe6\x97\xa5.", {{"\xe6\x97\xa5", 2}, {".", 1}}},
        {"four bytes, wide", "\xf0\x9f\x98\x80", {{"\xf0\x9f\x98\x80", 2}}},
        {"combining acute", "e\xcc\x81", {{"e", 1}, {"\xcc\x81", 0}}},
        {"C1 control stays bytes", "\xc2\x9b", {{"\xc2", 1}, {"\x9b", 1}}},
        {"no-break space", "\xc2\xa0", {{"\xc2\xa0", 1}}},
        {"overlong", "\xc0\xaf", {{"\xc0", 1}, {"\xaf", 1}}},
        {"overlong three bytes", "\xe0\x80\xaf", {{"\xe0", 1}, {"\x80", 1}, {"\xaf", 1}}},
        {"surrogate", "\xed\xa0\x80", {{"\xed", 1}, {"\xa0", 1}, {"\x80", 1}}},
        {"past U+10FFFF", "\xf4\x90\x80\x80", {{"\xf4", 1}, {"\x90", 1}, {"\x80", 1}, {"\x80", 1}}},
        {"cut short", "\xe6\x97", {{"\xe6", 1}, {"\x97", 1}}},
        {"stray continuation", "\x80" "a", {{"\x80", 1}, {"a", 1}}},
        {"Windows-1252", "caf\xe9!", {{"c", 1}, {"a", 1}, {"f", 1}, {"\xe9", 1}, {"!", 1}}},
    };
    for (const Case& c : cases) EXPECT_EQ(pieces(c.text, true), c.want) << c.name;
    // With `utf8` false, the same two-byte character becomes two one-cell byte pieces.
    EXPECT_EQ(pieces("\xc3\x89", false), (Pieces{{"\xc3", 1}, {"\x89", 1}}));
}

TEST(TextCells, CharacterWidths) {
    struct Case {
        char32_t code;
        int cells;
    };
    const Case cases[] = {
        {U'A', 1},     {0x00AD, 1},  {0x0301, 0},  {0x0410, 1},  {0x0915, 1},  {0x093F, 1},
        {0x0902, 0},   {0x1100, 2},  {0x115F, 2},  {0x1160, 0},  {0x200B, 0},  {0x200D, 0},
        {0x2329, 2},   {0x2E80, 2},  {0x3000, 2},  {0x303F, 1},  {0x3042, 2},  {0x4E00, 2},
        {0x9FFF, 2},   {0xAC00, 2},  {0xD7A3, 2},  {0xD7B0, 0},  {0xFE0F, 0},  {0xFF01, 2},
        {0xFF61, 1},   {0xFFE0, 2},  {0x1F1E6, 1}, {0x1F600, 2}, {0x20000, 2}, {0x2FFFD, 2},
        {0x3134A, 2},  {0xE0001, 0}, {0xE0100, 0}, {0x10FFFD, 1},
    };
    // The message names the code point in hex.
    for (const Case& c : cases) EXPECT_EQ(character_cells(c.code), c.cells) << std::hex << uint32_t{c.code};
}

TEST(TextCells, MeasuresAndCutsInCells) {
    // Three 3-byte characters of 2 cells each, plus 4 one-cell bytes, give 6 + 4 = 10 cells in 13
    // bytes. Without UTF-8, each of the 13 bytes takes one cell.
    const std::string name = "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e.srt";  // 日本語.srt: 10 cells
    EXPECT_EQ(text_cells(name, true), 10);
    EXPECT_EQ(text_cells(name, false), 13);
    // head_in_cells returns a byte count. Two wide characters fill 4 cells in 6 bytes; a third
    // would need 6 cells, more than 5, so the cut is at byte 6. With 6 cells allowed, it is at
    // byte 9.
    EXPECT_EQ(head_in_cells(name, 5, true), 6u);  // a wide character is never cut
    EXPECT_EQ(head_in_cells(name, 6, true), 9u);
    // "e" takes 1 cell and the mark 0, so 3 bytes fit in 1 cell; "x" would make 2.
    EXPECT_EQ(head_in_cells("e\xcc\x81x", 1, true), 3u);  // a combining mark goes with its letter
    // tail_in_cells returns the byte where the tail starts. ".srt" (4 cells) plus the last wide
    // character (2) fill 6 cells from byte 6. With 5 cells allowed, that character does not fit,
    // so the tail starts at 9.
    EXPECT_EQ(tail_in_cells(name, 6, true), 6u);
    EXPECT_EQ(tail_in_cells(name, 5, true), 9u);  // a wide character is never cut
    // Byte by byte, 4 cells are the last 4 of 13 bytes, starting at 9. "ab" fits whole in 5 cells,
    // so its tail starts at 0.
    EXPECT_EQ(tail_in_cells(name, 4, false), 9u);
    EXPECT_EQ(tail_in_cells("ab", 5, false), 0u);
    // The last piece of the name is "t" at byte 12. A lone wide character is one piece in UTF-8
    // but three bytes otherwise, so its last piece starts at 0 or 2.
    EXPECT_EQ(last_piece_start(name, true), 12u);
    EXPECT_EQ(last_piece_start("\xe6\x97\xa5", true), 0u);
    EXPECT_EQ(last_piece_start("\xe6\x97\xa5", false), 2u);
    EXPECT_EQ(last_piece_start("", true), 0u);
    // Two wide characters make 4 cells; a third would overflow 5, so one space pads to exactly 5.
    // "ab" is padded to 4.
    EXPECT_EQ(fit_to_cells(name, 5, true), "\xe6\x97\xa5\xe6\x9c\xac ");
    EXPECT_EQ(fit_to_cells("ab", 4, true), "ab  ");
}

TEST(TextCells, Utf8FormReadsBack) {
    // Code points at the edges of each UTF-8 length, from two-byte to the largest, must read back
    // whole as one character piece.
    for (char32_t code : {0xA0u, 0x7FFu, 0x800u, 0xFFFDu, 0x10000u, 0x10FFFFu}) {
        std::string text;
        append_utf8(text, code);
        const TextPiece piece = first_piece(text, true);
        EXPECT_TRUE(piece.character) << std::hex << uint32_t{code};
        EXPECT_EQ(piece.code, code);
        EXPECT_EQ(piece.size, text.size());
    }
}

}  // namespace
