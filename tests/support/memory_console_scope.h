#pragma once

#include "platform/memory_console.h"

// Makes `device` the console of the snippets run while the scope lasts; afterwards
// the tests' shared in-memory console is back.
class UseConsole {
public:
    explicit UseConsole(ConsoleDevice& device);
    ~UseConsole();
    UseConsole(const UseConsole&) = delete;
    UseConsole& operator=(const UseConsole&) = delete;
};

// Installs the tests' shared in-memory console unless a test has installed one,
// so that in-process runs never reach the process's terminal.
void use_test_console();
