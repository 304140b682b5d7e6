#pragma once

// The cells a terminal draws a printable character in: 2 for East Asian wide and
// fullwidth characters, 0 for those that combine with the character before them
// (accents, joiners and other format characters), 1 for the rest.
int character_cells(char32_t code);
