/*
 * Returns the installed console device when one is set, and otherwise the process's Windows
 * console.
 */
#include "platform/console_device.h"

#include "platform/windows/windows_console.h"

namespace {
ConsoleDevice* installed = nullptr;
}  // namespace

ConsoleDevice& console_device() {
    if (installed != nullptr) return *installed;
    return windows_console();
}

void install_console_device(ConsoleDevice* device) { installed = device; }
