#include "tests/support/memory_console_scope.h"

namespace {

// Lives to the end of the process: the console's exit routine still uses it.
MemoryConsole& shared_console() {
    static MemoryConsole* const console = new MemoryConsole();
    return *console;
}

bool scoped = false;

}  // namespace

UseConsole::UseConsole(ConsoleDevice& device) {
    scoped = true;
    install_console_device(&device);
}

UseConsole::~UseConsole() {
    scoped = false;
    install_console_device(&shared_console());
}

void use_test_console() {
    if (!scoped) install_console_device(&shared_console());
}
