/*
 * Passes text, caption and style straight to MessageBoxA, with no owner window.
 */
#include "platform/windows/system_message_box.h"

#include <windows.h>

int system_message_box(const std::string& text, const std::string& caption, uint32_t style) {
    return MessageBoxA(nullptr, text.c_str(), caption.c_str(), style);
}
