// output_code_page [PROGRAM [ARGUMENTS...]]: prints the output code page of the console
// it runs in. Given a program, it then runs it in that console, waits for it and prints
// its exit status and the code page again: what the program left behind. A Ctrl-C
// meanwhile ends the program, not this one.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

BOOL WINAPI outlive_control_events(DWORD) { return TRUE; }

void show_output_code_page() {
    std::printf("Output code page: %u\n", GetConsoleOutputCP());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    show_output_code_page();
    if (argc < 2) return 0;
    std::string command;
    for (int i = 1; i < argc; ++i) {
        if (i > 1) command += ' ';
        command += '"' + std::string(argv[i]) + '"';
    }
    SetConsoleCtrlHandler(outlive_control_events, TRUE);
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
        std::printf("Cannot start %s\n", argv[1]);
        return 1;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    std::printf("Exit status: %lu\n", status);
    show_output_code_page();
    return 0;
}
