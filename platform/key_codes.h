#pragma once

#include "platform/console_device.h"

// Key codes as ConsoleDevice::read_key gives them. A special key comes as a prefix
// (key_extended or key_plain_prefix) followed by its second code.
enum KeyCode : int {
    key_plain_prefix = 0,
    key_ctrl_c = 3,
    key_backspace = 8,
    key_tab = 9,
    key_enter = 13,
    key_escape = 27,
    key_space = 32,
    key_extended = 224,
    // Second codes of prefixed keys.
    key_home = 71,
    key_up = 72,
    key_page_up = 73,
    key_left = 75,
    key_right = 77,
    key_end = 79,
    key_down = 80,
    key_page_down = 81,
    key_insert = 82,
    key_delete = 83,
    key_ctrl_at = 3,     // after key_plain_prefix
    key_shift_tab = 15,  // after key_plain_prefix
    key_f1 = 59,         // F1-F10 after key_plain_prefix: 59-68
    key_f11 = 133,       // F11, F12 extended: 133, 134
};

// One key as scripts read it: an extended key comes as key_extended * 256 + its
// second code; after key_plain_prefix the second code is the next key.
inline int read_script_key(ConsoleDevice& device) {
    int key = device.read_key();
    if (key == key_extended) key = key_extended * 256 + device.read_key();
    return key;
}

// True when `key` is a prefix whose second code is still to be read.
constexpr bool is_key_prefix(int key) { return key == key_plain_prefix || key == key_extended; }
