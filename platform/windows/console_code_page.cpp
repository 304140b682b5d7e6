#include "platform/windows/console_code_page.h"

#include <windows.h>

#include <cstdlib>

namespace {

// The console's output code page from before the change; 0 while unchanged.
UINT previous_output_page = 0;

void restore_output_page() {
    if (previous_output_page != 0) SetConsoleOutputCP(previous_output_page);
}

// Runs ahead of the system's handler, which then ends the process as before.
BOOL WINAPI restore_on_control_event(DWORD) {
    restore_output_page();
    return FALSE;
}

}  // namespace

void match_console_output_to_process() {
    if (previous_output_page != 0 || GetACP() != CP_UTF8) return;
    const UINT page = GetConsoleOutputCP();
    if (page == 0 || page == CP_UTF8 || !SetConsoleOutputCP(CP_UTF8)) return;
    previous_output_page = page;
    std::atexit(restore_output_page);
    SetConsoleCtrlHandler(restore_on_control_event, TRUE);
}
