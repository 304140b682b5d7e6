// The message box of Windows: the system's own, not one drawn on the console.
#include "lib/console/message_box.h"

#include <string>

#include "platform/windows/system_message_box.h"

int show_message_box(ConsoleDevice&, std::string_view text, std::string_view caption, uint32_t style) {
    const auto until_zero = [](std::string_view bytes) { return std::string(bytes.substr(0, bytes.find('\0'))); };
    return system_message_box(until_zero(text), until_zero(caption), style);
}
