#pragma once

#include <cstring>
#include <new>
#include <string_view>

#include "platform/block_memory.h"

// A growing byte buffer for building results. A large block grows by remapping
// its pages rather than copying its bytes, and capacity never touched costs no
// memory.
class TextBuffer {
public:
    TextBuffer() = default;
    ~TextBuffer() { resize_block(data_, capacity_, 0); }
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;

    void reserve(size_t capacity) {
        if (capacity > capacity_) resize_to(capacity);
    }
    void append(const char* bytes, size_t count) {
        if (count > capacity_ - size_) grow(count);
        if (count > 0) std::memcpy(data_ + size_, bytes, count);
        size_ += count;
    }
    void append(std::string_view text) { append(text.data(), text.size()); }
    void push_back(char c) {
        if (size_ == capacity_) grow(1);
        data_[size_++] = c;
    }

    const char* data() const { return data_; }
    size_t size() const { return size_; }

private:
    void grow(size_t count) {
        size_t wanted = size_ + count;
        size_t doubled = capacity_ < 64 ? 64 : capacity_ * 2;
        resize_to(wanted > doubled ? wanted : doubled);
    }
    void resize_to(size_t capacity) {
        void* moved = resize_block(data_, capacity_, capacity);
        if (moved == nullptr) throw std::bad_alloc();
        data_ = static_cast<char*>(moved);
        capacity_ = capacity;
    }

    char* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};
