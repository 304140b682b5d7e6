/*
 * Hands out the installed device, or the native console while none is installed (nullptr).
 */
#include "platform/console_device.h"

namespace {
ConsoleDevice* installed = nullptr;
}  // namespace

ConsoleDevice& console_device() {
    if (installed != nullptr) return *installed;
    return native_console_device();
}

void install_console_device(ConsoleDevice* device) { installed = device; }
