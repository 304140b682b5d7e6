#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// Turns the bytes a terminal sends for one key into the console's key codes:
// plain keys as their byte (DEL as Backspace 8), cursor and editing keys as 224
// and a second code, F1-F10 as 0 and 59-68, Ctrl-@ (a zero byte) as 0 and 3, Alt with a key (ESC and its byte) as
// 224 and the key's scan code (Alt+A 224, 30). Returns how many bytes the key took,
// appending its codes to `keys` (none for a sequence of no known key). Returns 0
// when the bytes may still grow into a longer sequence and `complete` is false;
// with `complete`, an escape that no byte follows is the Esc key.
std::size_t decode_key(std::string_view bytes, bool complete, std::vector<int>& keys);
