#pragma once

#include <cstddef>

// Memory for byte blocks of any size, large texts included. A block of
// `mapped_block_size` or more is mapped on its own and asks for huge pages, so
// filling a text of many megabytes takes a few hundred page faults instead of
// thousands, and growing it remaps its pages rather than copying its bytes. The
// last such block freed is kept for the next one, whose pages then need no
// zeroing. Smaller blocks come from malloc.
inline constexpr size_t mapped_block_size = size_t{2} << 20;

// Resizes a block of old_size bytes (nullptr when old_size is 0) to new_size
// bytes, keeping the bytes both sizes hold, like realloc; a new_size of 0 frees it
// and gives nullptr. Gives nullptr when the memory cannot be had, leaving the
// block as it was. The caller passes each block's true size back.
void* resize_block(void* block, size_t old_size, size_t new_size);

// The interpreter's allocation function over resize_block.
void* script_allocator(void* unused, void* block, size_t old_size, size_t new_size);
