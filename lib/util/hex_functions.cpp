#include <string_view>

#include "lib/glue/script_args.h"
#include "lib/glue/text_buffer.h"
#include "lib/util/util_functions.h"

namespace {

constexpr char hex_digits[] = "0123456789ABCDEF";

// A hex digit's value in either letter case, -1 for any other character.
int nibble(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    return -1;
}

}  // namespace

int util_hex(lua_State* state) {
    std::string_view bytes = check_text(state, 1);
    TextBuffer out(state);
    out.reserve(2 * bytes.size());
    for (unsigned char byte : bytes) {
        out.push_back(hex_digits[byte >> 4]);
        out.push_back(hex_digits[byte & 15]);
    }
    out.push();
    return 1;
}

// Digits pair from the end of the whole text, so an odd length makes the first digit a
// byte of its own. Reading stops at the first character that is no hex digit.
int util_raw(lua_State* state) {
    std::string_view text = check_text(state, 1);
    TextBuffer out(state);
    long long count = static_cast<long long>(text.size() / 2);
    int previous = 0;
    for (size_t p = 0; p < text.size(); ++p) {
        int value = nibble(text[p]);
        if (value < 0) {
            count = -static_cast<long long>((p + 1) / 2 + 1);
            break;
        }
        if ((text.size() - p) % 2 == 1) out.push_back(static_cast<char>(previous * 16 + value));
        previous = value;
    }
    out.push();
    push_number(state, static_cast<double>(count));
    return 2;
}
