#include "platform/block_memory.h"

#include <cstdlib>

// The C runtime's heap serves blocks of every size here.
void* resize_block(void* block, size_t old_size, size_t new_size) {
    (void)old_size;
    if (new_size == 0) {
        std::free(block);
        return nullptr;
    }
    return std::realloc(block, new_size);
}

void* script_allocator(void*, void* block, size_t old_size, size_t new_size) {
    return resize_block(block, block == nullptr ? 0 : old_size, new_size);
}
