#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// How a console screen shows text, piece by piece. Where it shows UTF-8, a
// well-formed UTF-8 sequence of a printable character (no C1 control, no surrogate)
// is one piece in character_cells() cells: 2 for a wide character, 0 for one that
// combines with the character before it. Every other byte, and every byte where the
// screen does not show UTF-8, is a piece of one cell: its code-page glyph.
struct TextPiece {
    std::size_t size = 1;    // bytes
    int cells = 1;
    char32_t code = 0;       // the character, or the byte
    bool character = false;  // decoded from UTF-8
};

// The piece at the start of `text` (not empty).
TextPiece first_piece(std::string_view text, bool utf8);

int text_cells(std::string_view text, bool utf8);
// The bytes of the longest start of `text` in at most `cells` cells (whole pieces).
std::size_t head_in_cells(std::string_view text, int cells, bool utf8);
// Where the longest end of `text` in at most `cells` cells begins.
std::size_t tail_in_cells(std::string_view text, int cells, bool utf8);
// Where the last piece of `text` begins (0 when empty).
std::size_t last_piece_start(std::string_view text, bool utf8);
// The longest start of `text` in at most `cells` cells, blanks after it up to `cells`.
std::string fit_to_cells(std::string_view text, int cells, bool utf8);
