#include "platform/terminal_keys.h"

#include "platform/key_codes.h"

namespace {

constexpr unsigned char del_byte = 127;  // what most terminals send for Backspace

void special(std::vector<int>& keys, int code) {
    keys.push_back(key_extended);
    keys.push_back(code);
}

void function_key(std::vector<int>& keys, int number) {
    if (number <= 10) {
        keys.push_back(key_plain_prefix);
        keys.push_back(key_f1 + number - 1);
    } else {
        special(keys, key_f11 + number - 11);
    }
}

// Keys named by a final letter: after "ESC [" (with or without parameters) or "ESC O".
void letter_key(std::vector<int>& keys, char letter) {
    switch (letter) {
        case 'A': special(keys, key_up); break;
        case 'B': special(keys, key_down); break;
        case 'C': special(keys, key_right); break;
        case 'D': special(keys, key_left); break;
        case 'H': special(keys, key_home); break;
        case 'F': special(keys, key_end); break;
        case 'P': function_key(keys, 1); break;
        case 'Q': function_key(keys, 2); break;
        case 'R': function_key(keys, 3); break;
        case 'S': function_key(keys, 4); break;
        case 'Z':  // Shift-Tab
            keys.push_back(key_plain_prefix);
            keys.push_back(key_shift_tab);
            break;
        default: break;
    }
}

// Keys named by a number before "~".
void numbered_key(std::vector<int>& keys, int number) {
    switch (number) {
        case 1: case 7: special(keys, key_home); break;
        case 2: special(keys, key_insert); break;
        case 3: special(keys, key_delete); break;
        case 4: case 8: special(keys, key_end); break;
        case 5: special(keys, key_page_up); break;
        case 6: special(keys, key_page_down); break;
        case 11: case 12: case 13: case 14: case 15: function_key(keys, number - 10); break;
        case 17: case 18: case 19: case 20: case 21: function_key(keys, number - 11); break;
        case 23: case 24: function_key(keys, number - 12); break;
        default: break;
    }
}

// The console keyboard's scan code of the key that types `byte` (either shift), or 0.
int scan_code(unsigned char byte) {
    struct Row {
        int first_code;
        std::string_view plain;
        std::string_view shifted;
    };
    static constexpr Row rows[] = {
        {2, "1234567890-=", "!@#$%^&*()_+"},
        {16, "qwertyuiop[]", "QWERTYUIOP{}"},
        {30, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
        {43, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
        {57, " ", " "},
    };
    switch (byte) {
        case key_backspace: case del_byte: return 14;  // Backspace
        case '\t': return 15;
        case '\r': return 28;
        default: break;
    }
    for (const Row& row : rows) {
        for (std::string_view keys_of_row : {row.plain, row.shifted}) {
            const std::size_t at = keys_of_row.find(static_cast<char>(byte));
            if (at != std::string_view::npos) return row.first_code + static_cast<int>(at);
        }
    }
    return 0;
}

// Alt with a key (ESC then the key's byte): 224 and the key's scan code, nothing for
// a byte of no key.
void alt_key(std::vector<int>& keys, unsigned char byte) {
    const int code = scan_code(byte);
    if (code != 0) special(keys, code);
}

// "ESC [" then parameters and one final byte; returns the length, 0 when unfinished.
std::size_t control_sequence(std::string_view bytes, std::vector<int>& keys) {
    if (bytes.size() > 2 && bytes[2] == '[') {  // the Linux console's F1-F5: ESC [ [ A..E
        if (bytes.size() < 4) return 0;
        if (bytes[3] >= 'A' && bytes[3] <= 'E') function_key(keys, bytes[3] - 'A' + 1);
        return 4;
    }
    int number = 0;  // the first parameter; the ones after it are modifiers, ignored
    bool in_first = true;
    for (std::size_t at = 2; at < bytes.size(); ++at) {
        const auto byte = static_cast<unsigned char>(bytes[at]);
        if (byte >= '0' && byte <= '9') {
            if (in_first && number < 1000) number = number * 10 + (byte - '0');
        } else if (byte >= 0x20 && byte <= 0x3f) {
            in_first = false;
        } else if (byte >= 0x40 && byte <= 0x7e) {
            if (byte == '~') {
                numbered_key(keys, number);
            } else {
                letter_key(keys, static_cast<char>(byte));
            }
            return at + 1;
        } else {
            return at;  // not a sequence after all: drop what came so far
        }
    }
    return 0;
}

}  // namespace

std::size_t decode_key(std::string_view bytes, bool complete, std::vector<int>& keys) {
    if (bytes.empty()) return 0;
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (first == 0) {  // Ctrl-@ (Ctrl-Space): a prefixed key, as the console keyboard gives it
        keys.push_back(key_plain_prefix);
        keys.push_back(key_ctrl_at);
        return 1;
    }
    if (first != key_escape) {
        keys.push_back(first == del_byte ? int{key_backspace} : first);
        return 1;
    }
    if (bytes.size() == 1) {
        if (!complete) return 0;
        keys.push_back(key_escape);
        return 1;
    }
    if (bytes[1] == '[') {
        const std::size_t length = control_sequence(bytes, keys);
        if (length > 0 || !complete) return length;
    } else if (bytes[1] == 'O') {
        if (bytes.size() >= 3) {
            letter_key(keys, bytes[2]);
            return 3;
        }
        if (!complete) return 0;
    } else if (bytes[1] == key_escape) {
        keys.push_back(key_escape);
        return 1;
    }
    // ESC and one more byte that starts no sequence: Alt with that key.
    alt_key(keys, static_cast<unsigned char>(bytes[1]));
    return 2;
}
