#pragma once

#include <lua.hpp>

#include <cstring>
#include <string_view>

#include "platform/block_memory.h"

// A growing byte buffer for building a result: every result whose size follows its
// input is built in one and pushed as a script string by `push`, which copies it once
// (f.load alone fills its string in place, cmake/lua/filled_string.h).
// Its memory is not the interpreter's: unlike luaL_Buffer, whose userdata the collector
// sees, building a result never moves a collection (which shifted the peak memory of
// large jobs). A large block grows by remapping its pages rather than copying its
// bytes, and capacity never touched costs no memory. Memory that cannot be had raises
// the interpreter's memory error.
class TextBuffer {
public:
    explicit TextBuffer(lua_State* state) : state_(state) {}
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
    // Room for `count` more bytes after the last, for the caller to write; `commit`
    // then counts those written.
    char* room(size_t count) {
        if (count > capacity_ - size_ || data_ == nullptr) grow(count);
        return data_ + size_;
    }
    void commit(size_t count) { size_ += count; }

    const char* data() const { return data_; }
    size_t size() const { return size_; }

    // The bytes as a new script string on the stack.
    void push() const { lua_pushlstring(state_, data_, size_); }

private:
    void grow(size_t count) {
        size_t wanted = size_ + count;
        size_t doubled = capacity_ < 64 ? 64 : capacity_ * 2;
        resize_to(wanted > doubled ? wanted : doubled);
    }
    void resize_to(size_t capacity) {
        void* moved = resize_block(data_, capacity_, capacity);
        if (moved == nullptr) {
            lua_pushliteral(state_, "not enough memory");
            lua_error(state_);
        }
        data_ = static_cast<char*>(moved);
        capacity_ = capacity;
    }

    lua_State* state_;
    char* data_ = nullptr;
    size_t size_ = 0;
    size_t capacity_ = 0;
};
