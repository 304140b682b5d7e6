#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/cell_screen.h"

// What the terminal is sent for one cell's byte: printable ASCII as itself, every
// other byte as a one-column glyph of code page 437 (UTF-8, or "?" on a terminal
// without UTF-8), so that no byte of text reaches the terminal as a control.
std::string_view cell_glyph(char byte, bool utf8);

// What the terminal is sent for a cell: its byte's glyph or its character, then the
// characters combined with it. Nothing for the right half of a wide character.
void append_cell(std::string& out, const CellScreen::Cell& cell, bool utf8);

// Text as the terminal is sent it where it draws no cells (a title): a piece of
// text (platform/text_cells.h) that is a character as it is, other bytes as glyphs.
std::string shown_text(std::string_view text, bool utf8);

// The select-graphic-rendition sequence for an attribute's colours: bits 0-3 the
// foreground (blue, green, red, intensity), bits 4-7 the background.
std::string colour_sequence(uint16_t attribute);
