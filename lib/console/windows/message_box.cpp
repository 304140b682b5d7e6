// The message box of Windows: the system's own, not one drawn on the console.
#include "lib/console/message_box.h"

#include <string>

#include "lib/glue/zero_byte.h"
#include "platform/windows/system_message_box.h"

int show_message_box(ConsoleDevice&, std::string_view text, std::string_view caption, uint32_t style) {
    return system_message_box(std::string(up_to_zero(text)), std::string(up_to_zero(caption)), style);
}
