#pragma once

#include <functional>

#include <sys/types.h>
#include <termios.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/virtual_terminal.h"

// Runs a program in a pseudo-terminal whose output goes to an emulated terminal
// that answers the program's queries.
class PtySession {
public:
    PtySession(int lines, int columns);
    ~PtySession();

    void start(const std::vector<std::string>& command, const std::string& folder);
    void send(std::string_view bytes);
    // From now on the terminal's answers to queries are dropped.
    void stop_answering() { answering_ = false; }
    // Whether an answer was dropped: the program has asked since answering stopped.
    bool answer_dropped() const { return answer_dropped_; }
    // Passes output to the terminal for `ms` milliseconds (or until the program ends).
    void pump(int ms);
    // Pumps until `done` holds (or the program ends and all it wrote is read), at most
    // `timeout_ms`; whether it holds.
    bool pump_until(const std::function<bool()>& done, int timeout_ms = 10000);
    // Pumps until the program waits for a key (Ctrl-C is a key then), at most `timeout_ms`.
    void wait_for_key_read(int timeout_ms = 10000);
    // Pumps until the program ends; its exit status, or 128 + the signal that ended it.
    int wait(int timeout_ms = 10000);
    void kill(int signal);
    // The pseudo-terminal's settings, as the program left them.
    termios settings() const;

    VirtualTerminal& terminal() { return terminal_; }

private:
    bool read_output(int timeout_ms);

    int lines_;
    int columns_;
    VirtualTerminal terminal_;
    int master_ = -1;
    pid_t child_ = -1;
    bool ended_ = false;
    bool answering_ = true;
    bool answer_dropped_ = false;
    int status_ = -1;
};
