#include "platform/block_memory.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

bool is_mapped(size_t size) { return size >= mapped_block_size; }

size_t whole_pages(size_t size) {
    static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    return (size + page - 1) / page * page;
}

// The last mapped block freed, kept for the next one asked for: its pages are
// already in memory, while a fresh mapping is zeroed by the kernel page by page.
// It is taken by the next mapping whatever its size, so it never adds up.
struct SpareBlock {
    std::mutex lock;
    void* block = nullptr;
    size_t mapped = 0;  // bytes, whole pages
} spare;

void* map_block(size_t size) {
    size_t mapped = whole_pages(size);
    {
        std::lock_guard<std::mutex> guard(spare.lock);
        if (spare.block != nullptr) {
            void* reused = mremap(spare.block, spare.mapped, mapped, MREMAP_MAYMOVE);
            if (reused == MAP_FAILED) munmap(spare.block, spare.mapped);
            spare.block = nullptr;
            if (reused != MAP_FAILED) return reused;
        }
    }
    void* block = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED) return nullptr;
    madvise(block, mapped, MADV_HUGEPAGE);  // a hint: without huge pages, plain pages
    return block;
}

void release(void* block, size_t size) {
    if (!is_mapped(size)) {
        std::free(block);
        return;
    }
    std::lock_guard<std::mutex> guard(spare.lock);
    if (spare.block != nullptr) munmap(spare.block, spare.mapped);
    spare.block = block;
    spare.mapped = whole_pages(size);
}

}  // namespace

void* resize_block(void* block, size_t old_size, size_t new_size) {
    if (block == nullptr) old_size = 0;
    if (new_size == 0) {
        if (block != nullptr) release(block, old_size);
        return nullptr;
    }
    if (block != nullptr && is_mapped(old_size) && is_mapped(new_size)) {
        void* moved = mremap(block, whole_pages(old_size), whole_pages(new_size), MREMAP_MAYMOVE);
        return moved == MAP_FAILED ? nullptr : moved;
    }
    if (!is_mapped(old_size) && !is_mapped(new_size)) return std::realloc(block, new_size);
    // Crossing the mapped size: a fresh block of the other kind, then the bytes moved.
    void* fresh = is_mapped(new_size) ? map_block(new_size) : std::malloc(new_size);
    if (fresh == nullptr) return nullptr;
    if (block != nullptr) {
        std::memcpy(fresh, block, std::min(old_size, new_size));
        release(block, old_size);
    }
    return fresh;
}

void* script_allocator(void*, void* block, size_t old_size, size_t new_size) {
    // For a new block the interpreter passes a kind of object as old_size, not a size.
    return resize_block(block, block == nullptr ? 0 : old_size, new_size);
}
