/*
 * Measures and cuts text in screen cells, one piece at a time. first_piece decides each piece.
 * With utf8 set, a well-formed sequence for a code point at or above U+00A0 that is not a
 * surrogate is one piece, with the width character_cells() gives it. Anything else is one byte in
 * one cell. Every other function walks forwards from the start with first_piece, because pieces
 * are found only that way. fit_to_cells cuts with head_in_cells and then pads, using text_cells.
 */
#include "platform/text_cells.h"

#include <algorithm>
#include <vector>

#include "platform/character_widths.h"
#include "platform/utf8.h"

namespace {

// A decoded code point below this, such as the C1 controls U+0080 to U+009F, is not taken as a
// character, so its lead byte becomes a one-cell piece.
constexpr char32_t first_printable_above_c1 = 0xA0;

bool is_surrogate(char32_t code) { return code >= 0xD800 && code < 0xE000; }

}  // namespace

TextPiece first_piece(std::string_view text, bool utf8) {
    // The text must not be empty, because text[0] is read without a check.
    const auto byte = static_cast<unsigned char>(text[0]);
    if (utf8 && byte >= 0x80) {
        const Utf8Sequence sequence = read_utf8(text, 0);
        // A length of 0 means no well-formed sequence starts here; the lead byte alone then falls
        // through as a one-cell piece.
        if (sequence.length > 0 && sequence.code >= first_printable_above_c1 && !is_surrogate(sequence.code)) {
            return TextPiece{sequence.length, character_cells(sequence.code), sequence.code, true};
        }
    }
    return TextPiece{1, 1, byte, false};
}

int text_cells(std::string_view text, bool utf8) {
    if (!utf8) return static_cast<int>(text.size());
    int cells = 0;
    for (std::size_t at = 0; at < text.size();) {
        const TextPiece piece = first_piece(text.substr(at), true);
        cells += piece.cells;
        at += piece.size;
    }
    return cells;
}

std::size_t head_in_cells(std::string_view text, int cells, bool utf8) {
    std::size_t at = 0;
    int used = 0;
    while (at < text.size()) {
        const TextPiece piece = first_piece(text.substr(at), utf8);
        if (used + piece.cells > cells) break;
        used += piece.cells;
        at += piece.size;
    }
    return at;
}

std::size_t tail_in_cells(std::string_view text, int cells, bool utf8) {
    // Without UTF-8 each byte is one cell, so the tail starts `cells` bytes from the end: size 10
    // and cells 3 give 7. A negative `cells` counts as 0, and a `cells` larger than the size gives
    // 0.
    if (!utf8) return text.size() - std::min(text.size(), static_cast<std::size_t>(std::max(cells, 0)));
    // Piece starts and widths are recorded going forwards, then summed from the last piece back
    // until the next one would overflow `cells`.
    std::vector<std::size_t> starts;
    std::vector<int> widths;
    for (std::size_t at = 0; at < text.size();) {
        const TextPiece piece = first_piece(text.substr(at), true);
        starts.push_back(at);
        widths.push_back(piece.cells);
        at += piece.size;
    }
    std::size_t start = text.size();
    int used = 0;
    for (std::size_t i = starts.size(); i-- > 0;) {
        if (used + widths[i] > cells) break;
        used += widths[i];
        start = starts[i];
    }
    return start;
}

std::size_t last_piece_start(std::string_view text, bool utf8) {
    if (!utf8) return text.empty() ? 0 : text.size() - 1;
    std::size_t last = 0;
    for (std::size_t at = 0; at < text.size(); at += first_piece(text.substr(at), true).size) last = at;
    return last;
}

std::string fit_to_cells(std::string_view text, int cells, bool utf8) {
    std::string fitted(text.substr(0, head_in_cells(text, cells, utf8)));
    // A wide piece that does not fit, or zero-width pieces, can leave the head short of `cells`;
    // blanks make up the difference.
    fitted.append(static_cast<std::size_t>(std::max(cells - text_cells(fitted, utf8), 0)), ' ');
    return fitted;
}
