/*
 * Checks resize_block and script_allocator on sizes below, equal to and above mapped_block_size,
 * so blocks move between malloc'd and mapped storage. Each step checks that the bytes both sizes
 * hold survive the move, and that a new size of zero yields null.
 */
#include "platform/block_memory.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr size_t small = 1000;
constexpr size_t large = mapped_block_size;
constexpr size_t larger = 3 * mapped_block_size + 12345;

// The byte depends on its position, so a copy that shifts or truncates the block fails the check;
// for example i = 40 gives 283, stored as 27.
unsigned char byte_at(size_t i) { return static_cast<unsigned char>(i * 7 + 3); }

void fill(void* block, size_t from, size_t to) {
    auto* bytes = static_cast<unsigned char*>(block);
    for (size_t i = from; i < to; ++i) bytes[i] = byte_at(i);
}

bool holds_pattern(const void* block, size_t size) {
    auto* bytes = static_cast<const unsigned char*>(block);
    for (size_t i = 0; i < size; ++i) {
        if (bytes[i] != byte_at(i)) return false;
    }
    return true;
}

// Every step between malloc'd and mapped sizes keeps the bytes both sizes hold.
TEST(BlockMemory, ResizingKeepsTheBytesAcrossEveryKindOfBlock) {
    // Each walk starts from a null block of size 0 and applies its sizes in order to the same
    // block.
    const std::vector<std::vector<size_t>> walks = {
        {small, large, small},
        {small, larger, large, small},
        {large, larger, 1},
        {larger, small, larger},
        {1, small, small * 3, small / 2},
        {large - 1, large, large - 1},
    };
    for (const auto& sizes : walks) {
        void* block = nullptr;
        size_t size = 0;
        for (size_t next : sizes) {
            block = resize_block(block, size, next);
            ASSERT_NE(block, nullptr);
            // Only the prefix that both the old and new size hold can be checked; for example
            // larger to large keeps large bytes.
            size_t kept = std::min(size, next);
            EXPECT_TRUE(holds_pattern(block, kept)) << size << " -> " << next;
            // The new tail gets the pattern too, so the next step can check the whole block.
            fill(block, kept, next);
            size = next;
        }
        EXPECT_EQ(resize_block(block, size, 0), nullptr);
    }
}

TEST(BlockMemory, TheInterpretersNewBlockCarriesAKindNotASize) {
    // A new mapped-size block asked with a small "old size" (a kind of object).
    void* block = script_allocator(nullptr, nullptr, 4, larger);
    ASSERT_NE(block, nullptr);
    fill(block, 0, larger);
    EXPECT_TRUE(holds_pattern(block, larger));
    EXPECT_EQ(script_allocator(nullptr, block, larger, 0), nullptr);
    // A null block freed with size 0 also yields null.
    EXPECT_EQ(script_allocator(nullptr, nullptr, 4, 0), nullptr);
}

}  // namespace
