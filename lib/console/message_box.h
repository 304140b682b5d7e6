#pragma once

#include <cstdint>
#include <string_view>

#include "platform/console_device.h"

// Button identifiers a message box hands back.
enum MessageButton : int {
    button_ok = 1,
    button_cancel = 2,
    button_abort = 3,
    button_retry = 4,
    button_ignore = 5,
    button_yes = 6,
    button_no = 7,
};

// Shows `text` in a framed box under `caption` on the console and waits until a button
// is chosen; the screen under the box is put back. The low four bits of `style` pick
// the buttons (0 OK, 1 OK/Cancel, 2 Abort/Retry/Ignore, 3 Yes/No/Cancel, 4 Yes/No,
// 5 Retry/Cancel; others OK), bits 8-9 the one highlighted first. Arrows and Tab move
// the highlight, Enter or Space take it, a button's first letter takes that button,
// Esc or Ctrl-C take Cancel. When output is redirected nothing is drawn, but keys are
// still read the same way.
int show_message_box(ConsoleDevice& device, std::string_view text, std::string_view caption,
                     uint32_t style);
