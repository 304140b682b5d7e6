#pragma once

// A string filled in place, through the interpreter's own structures as the release
// named in lua.cmake lays them out (the only code outside the interpreter's sources
// that uses them; lua.cmake refuses another release).
#include <lua.hpp>

#include <cstddef>
#include <functional>

// Fills the bytes of a new string: given room for `size` bytes, writes at most that
// many and gives the count written.
using StringFiller = std::function<size_t(char* bytes, size_t size)>;

// Pushes a string of at most `size` bytes written by `fill` straight into the
// string's own memory, so a large text exists once rather than in a buffer and
// then in its copy. When `fill` writes fewer bytes, the string pushed holds those
// only (copied then). An error raised by `fill` leaves the state as any script
// error does.
void push_filled_string(lua_State* state, size_t size, const StringFiller& fill);
