#include "platform/clock.h"

#include <cerrno>
#include <csignal>
#include <ctime>

namespace {

constexpr int64_t nanos_per_milli = 1000000;
constexpr int64_t nanos_per_second = 1000000000;

int64_t monotonic_nanos() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * nanos_per_second + now.tv_nsec;
}

// Whether a Ctrl-C should end the wait: not when it is ignored or already held back.
bool interrupt_ends_wait() {
    struct sigaction current {};
    sigaction(SIGINT, nullptr, &current);
    sigset_t blocked;
    sigprocmask(SIG_BLOCK, nullptr, &blocked);
    return current.sa_handler != SIG_IGN && !sigismember(&blocked, SIGINT);
}

}  // namespace

int64_t current_time_seconds() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<int64_t>(now.tv_sec);
}

void delay_milliseconds(int64_t milliseconds) {
    if (milliseconds <= 0) return;
    const int64_t deadline = monotonic_nanos() + milliseconds * nanos_per_milli;

    // SIGINT is held back and waited for alongside the timeout: any other signal
    // only resumes the wait, while Ctrl-C ends it and is raised again afterwards,
    // so a handler (or the default end of the process) still sees it.
    sigset_t interrupt;
    sigemptyset(&interrupt);
    if (interrupt_ends_wait()) sigaddset(&interrupt, SIGINT);
    sigset_t previous;
    sigprocmask(SIG_BLOCK, &interrupt, &previous);

    bool interrupted = false;
    for (;;) {
        int64_t left = deadline - monotonic_nanos();
        if (left <= 0) break;
        timespec wait{static_cast<time_t>(left / nanos_per_second),
                      static_cast<long>(left % nanos_per_second)};
        int signal = sigtimedwait(&interrupt, nullptr, &wait);
        if (signal == SIGINT) {
            interrupted = true;
            break;
        }
        if (signal < 0 && errno == EAGAIN) break;  // the time is up
    }
    if (interrupted) raise(SIGINT);  // pending until the old mask is back
    sigprocmask(SIG_SETMASK, &previous, nullptr);
}
