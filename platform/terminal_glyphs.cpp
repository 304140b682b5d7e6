/*
 * Turns cell contents into the bytes the terminal is sent. Bytes pass through cell_glyph,
 * characters and their combining marks go out as UTF-8, titles pass through shown_text, and
 * attributes become colour sequences. cell_glyph returns views into static tables and literals, so
 * its results stay valid after the call.
 */
#include "platform/terminal_glyphs.h"

#include <array>

#include "platform/escape_sequences.h"
#include "platform/text_cells.h"
#include "platform/utf8.h"

namespace {

// Code page 437 for the bytes 0-31.
const char* const low_glyphs[32] = {
    " ", "☺", "☻", "♥", "♦", "♣", "♠", "•", "◘", "○", "◙", "♂", "♀", "♪", "♫", "☼",
    "►", "◄", "↕", "‼", "¶", "§", "▬", "↨", "↑", "↓", "→", "←", "∟", "↔", "▲", "▼",
};

// Code page 437 for the bytes 128-255.
const char* const high_glyphs[128] = {
    "Ç", "ü", "é", "â", "ä", "à", "å", "ç", "ê", "ë", "è", "ï", "î", "ì", "Ä", "Å",
    "É", "æ", "Æ", "ô", "ö", "ò", "û", "ù", "ÿ", "Ö", "Ü", "¢", "£", "¥", "₧", "ƒ",
    "á", "í", "ó", "ú", "ñ", "Ñ", "ª", "º", "¿", "⌐", "¬", "½", "¼", "¡", "«", "»",
    "░", "▒", "▓", "│", "┤", "╡", "╢", "╖", "╕", "╣", "║", "╗", "╝", "╜", "╛", "┐",
    "└", "┴", "┬", "├", "─", "┼", "╞", "╟", "╚", "╔", "╩", "╦", "╠", "═", "╬", "╧",
    "╨", "╤", "╥", "╙", "╘", "╒", "╓", "╫", "╪", "┘", "┌", "█", "▄", "▌", "▐", "▀",
    "α", "ß", "Γ", "π", "Σ", "σ", "µ", "τ", "Φ", "Θ", "Ω", "δ", "∞", "φ", "ε", "∩",
    "≡", "±", "≥", "≤", "⌠", "⌡", "÷", "≈", "°", "∙", "·", "√", "ⁿ", "²", "■", "\u00a0",
};

constexpr std::array<char, 128> ascii = [] {
    std::array<char, 128> bytes{};
    for (int i = 0; i < 128; ++i) bytes[i] = static_cast<char>(i);
    return bytes;
}();

// ANSI colour numbers run red, green, blue from the low bit; attributes blue first.
int ansi_colour(int bits) { return ((bits & 4) >> 2) | (bits & 2) | ((bits & 1) << 2); }

}  // namespace

std::string_view cell_glyph(char byte, bool utf8) {
    const auto code = static_cast<unsigned char>(byte);
    if (code >= 32 && code < 127) return {&ascii[code], 1};
    // Without UTF-8, byte 0 shows as a space and every other byte outside printable ASCII becomes
    // "?".
    if (!utf8) return code == 0 ? " " : "?";
    if (code < 32) return low_glyphs[code];
    if (code == 127) return "⌂";
    return high_glyphs[code - 128];
}

void append_cell(std::string& out, const CellScreen::Cell& cell, bool utf8) {
    switch (cell.glyph) {
        case CellScreen::Glyph::wide_right: return;
        case CellScreen::Glyph::byte: out += cell_glyph(static_cast<char>(cell.character), utf8); break;
        default: append_utf8(out, cell.character); break;
    }
    for (char32_t mark : cell.marks) {
        // Marks of value 0 are skipped.
        if (mark != 0) append_utf8(out, mark);
    }
}

std::string shown_text(std::string_view text, bool utf8) {
    std::string shown;
    while (!text.empty()) {
        const TextPiece piece = first_piece(text, utf8);
        if (piece.character) {
            shown += text.substr(0, piece.size);
        } else {
            // A piece that is not a character shows as the glyph of its first byte, and the whole
            // piece is then skipped.
            shown += cell_glyph(text[0], utf8);
        }
        text.remove_prefix(piece.size);
    }
    return shown;
}

std::string colour_sequence(uint16_t attribute) {
    const int foreground = attribute & 15;
    const int background = (attribute >> 4) & 15;
    // For example, attribute 0x1E has foreground 14 with the intensity bit set, giving 90 +
    // ansi_colour(14) = 93, and background 1, giving 40 + 4 = 44.
    const int fg = (foreground & 8 ? 90 : 30) + ansi_colour(foreground);
    const int bg = (background & 8 ? 100 : 40) + ansi_colour(background);
    return escape::colours(fg, bg);
}
