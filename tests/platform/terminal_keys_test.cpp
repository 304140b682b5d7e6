/*
 * Checks that decode_key turns raw bytes from a terminal into console key codes. Each call reads
 * one key or sequence from the front, appends its codes to a vector and returns how many bytes it
 * used. decode_all drives it across a whole string. The second test shows that with `complete`
 * false, an unfinished escape sequence uses nothing and adds no codes, so the caller must wait for
 * more bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/terminal_keys.h"

namespace {

// Stops as soon as decode_key uses no bytes, so input it cannot finish ends the loop instead of
// spinning. `complete` defaults to true, so a trailing lone escape is read as Esc.
std::vector<int> decode_all(std::string_view bytes, bool complete = true) {
    std::vector<int> keys;
    while (!bytes.empty()) {
        const std::size_t used = decode_key(bytes, complete, keys);
        if (used == 0) break;
        bytes.remove_prefix(used);
    }
    return keys;
}

TEST(TerminalKeysTest, SequencesBecomeConsoleCodes) {
    struct Case {
        std::string bytes;
        std::vector<int> keys;
    };
    // An empty key list means the bytes give no key. When several keys sit in one string, each is
    // decoded in turn, as in "ab\x1b[Dc".
    const Case cases[] = {
        {"a", {'a'}},
        {"\r", {13}},
        {"\x03", {3}},
        {"\x7f", {8}},
        {"\x08", {8}},
        {"\xe9", {0xe9}},
        {std::string("\0", 1), {0, 3}},  // Ctrl-@: never a bare prefix
        {"\x1b", {27}},
        {"\x1b[A", {224, 72}},
        {"\x1b[B", {224, 80}},
        {"\x1b[C", {224, 77}},
        {"\x1b[D", {224, 75}},
        {"\x1bOA", {224, 72}},
        {"\x1b[H", {224, 71}},
        {"\x1b[F", {224, 79}},
        {"\x1b[1~", {224, 71}},
        {"\x1b[4~", {224, 79}},
        {"\x1b[2~", {224, 82}},
        {"\x1b[3~", {224, 83}},
        {"\x1b[5~", {224, 73}},
        {"\x1b[6~", {224, 81}},
        {"\x1bOP", {0, 59}},
        {"\x1bOS", {0, 62}},
        {"\x1b[11~", {0, 59}},
        {"\x1b[15~", {0, 63}},
        {"\x1b[17~", {0, 64}},
        {"\x1b[21~", {0, 68}},
        {"\x1b[24~", {224, 134}},
        {"\x1b[[A", {0, 59}},
        {"\x1b[1;5A", {224, 72}},
        {"\x1b[3;2~", {224, 83}},
        {"\x1b[<0;3;4M", {}},
        {"\x1b[99~", {}},
        {"ab\x1b[Dc", {'a', 'b', 224, 75, 'c'}},
        {"\x1b\x1b[A", {27, 224, 72}},
        // Alt with a key: 224 and the key's scan code, whichever shift.
        {"\x1bx", {224, 45}},
        {"\x1bX", {224, 45}},
        {"\x1bq", {224, 16}},
        {"\x1bm", {224, 50}},
        {"\x1b" "1", {224, 2}},
        {"\x1b!", {224, 2}},
        {"\x1b=", {224, 13}},
        {"\x1b\\", {224, 43}},
        {"\x1b ", {224, 57}},
        {"\x1b\x7f", {224, 14}},
        {"\x1b\r", {224, 28}},
        {"\x1bO", {224, 24}},
        {"\x1b[", {224, 26}},
        {"\x1b\x01", {}},
        {"\x1b\xe9", {}},
        {"a\x1b" "bc", {'a', 224, 48, 'c'}},
    };
    // The message prints the bytes after the first, so a case that starts with an escape shows
    // readable text; a one-byte case shows an empty string.
    for (const Case& c : cases) EXPECT_EQ(decode_all(c.bytes), c.keys) << c.bytes.substr(1);
}

TEST(TerminalKeysTest, UnfinishedSequencesWait) {
    std::vector<int> keys;
    // Each prefix could still grow into a longer sequence, so with `complete` false decode_key
    // must return 0 and append nothing; the check after the loop confirms no codes were added.
    for (const char* start : {"\x1b", "\x1b[", "\x1b[1", "\x1b[1;5", "\x1bO", "\x1b[["}) {
        EXPECT_EQ(decode_key(start, false, keys), 0u) << start + 1;
    }
    EXPECT_TRUE(keys.empty());
    // Once no more bytes come, an escape alone is Esc.
    EXPECT_EQ(decode_all("\x1b", true), std::vector<int>{27});
}

}  // namespace
