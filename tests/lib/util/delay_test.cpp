#include <gtest/gtest.h>

#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <string>

#include "platform/clock.h"
#include "tests/support/script_harness.h"

namespace {

using Clock = std::chrono::steady_clock;

// How long a wait that a Ctrl-C ends may take beyond the signal: a few milliseconds,
// at most 35 ms in 60 runs on a 2-core machine with a load average of 17.
constexpr long long interrupt_latency_ms = 500;

long long elapsed_ms(Clock::time_point since) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - since).count();
}

volatile sig_atomic_t signals_seen = 0;
void count_signal(int) { signals_seen = signals_seen + 1; }

void set_handler(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;  // no SA_RESTART: the wait sees EINTR
    sigaction(signal, &action, nullptr);
}

// A child process that sends `signal` to this one every 40 ms, `times` times.
pid_t send_signals(int signal, int times) {
    pid_t parent = getpid();
    pid_t child = fork();
    if (child == 0) {
        for (int i = 0; i < times; ++i) {
            usleep(40000);
            kill(parent, signal);
        }
        _exit(0);
    }
    return child;
}

// True once process `pid` waits in sigtimedwait, as delay_milliseconds does (the
// system call /proc/PID/syscall names); false when it has not after five seconds.
bool waits_for_signal(pid_t pid) {
    for (auto start = Clock::now(); elapsed_ms(start) < 5000; usleep(1000)) {
        std::ifstream call("/proc/" + std::to_string(pid) + "/syscall");
        long number = -1;
        if (call >> number && number == SYS_rt_sigtimedwait) return true;
    }
    return false;
}

// How long delay_milliseconds(ms) takes while `signal` arrives every 40 ms, `times` times.
long long delay_under_signals(int64_t ms, int signal, int times) {
    pid_t child = send_signals(signal, times);
    auto start = Clock::now();
    delay_milliseconds(ms);
    long long took = elapsed_ms(start);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    return took;
}

TEST(Delay, WaitsTheWholeNumberOfMilliseconds) {
    auto start = Clock::now();
    EXPECT_EQ(eval("a.dly(120.9) return 1"), "1");
    EXPECT_GE(elapsed_ms(start), 120);

    // Negative counts wait nothing (never "for ever"); fractions are cut toward zero.
    start = Clock::now();
    EXPECT_EQ(eval("a.dly(-1) a.dly(-0.5) a.dly(-2147483648) a.dly(0.9) a.dly('1.9') return 1"), "1");
    EXPECT_LT(elapsed_ms(start), 100);
}

TEST(Delay, OtherSignalsDoNotShortenTheWait) {
    set_handler(SIGUSR1, count_signal);
    signals_seen = 0;
    EXPECT_GE(delay_under_signals(300, SIGUSR1, 3), 300);
    EXPECT_GE(signals_seen, 1);
    set_handler(SIGUSR1, SIG_DFL);
}

// The first Ctrl-C comes 40 ms into the wait.
TEST(Delay, CtrlCEndsTheWaitAndReachesItsHandler) {
    set_handler(SIGINT, count_signal);
    signals_seen = 0;
    EXPECT_LT(delay_under_signals(10000, SIGINT, 50), 40 + interrupt_latency_ms);
    EXPECT_GE(signals_seen, 1);
    set_handler(SIGINT, SIG_DFL);
}

// The Ctrl-C is sent once the sleeper waits: one that came before would end it by
// the default action alone.
TEST(Delay, CtrlCWithTheDefaultActionEndsTheProcess) {
    pid_t sleeper = fork();
    if (sleeper == 0) {
        set_handler(SIGINT, SIG_DFL);
        delay_milliseconds(10000);
        _exit(0);
    }
    const bool waiting = waits_for_signal(sleeper);
    EXPECT_TRUE(waiting) << "the sleeper never reached its wait";
    auto start = Clock::now();
    kill(sleeper, SIGINT);
    int status = 0;
    waitpid(sleeper, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status;
    if (waiting) {
        EXPECT_LT(elapsed_ms(start), interrupt_latency_ms);
    }
}

TEST(Delay, IgnoredCtrlCDoesNotShortenTheWait) {
    set_handler(SIGINT, SIG_IGN);
    EXPECT_GE(delay_under_signals(250, SIGINT, 3), 250);
    set_handler(SIGINT, SIG_DFL);
}

TEST(CurrentTime, IsTheSystemsRealTime) {
    long long before = static_cast<long long>(std::time(nullptr));
    long long now = std::stoll(eval("return a.utc()"));
    long long after = static_cast<long long>(std::time(nullptr));
    // time() reads a coarse clock that may lag the precise one by a tick.
    EXPECT_GE(now, before);
    EXPECT_LE(now, after + 1);
    EXPECT_NEAR(static_cast<double>(current_time_seconds()), static_cast<double>(std::time(nullptr)), 1.0);
}

}  // namespace
