/*
 * Starts a program on a pseudo-terminal with forkpty and passes all it writes through a
 * VirtualTerminal, whose answers to queries go back to the program. start must come first: every
 * other call uses master_ and child_. The pump, wait and key-read loops all go through
 * read_output, which polls for a short while, and they poll waitpid with WNOHANG, so ended_ and
 * status_ record the child's end once and later loops see it.
 */
#include "tests/support/pty_session.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

PtySession::PtySession(int lines, int columns)
    : lines_(lines), columns_(columns), terminal_(lines, columns) {}

// A child still running is killed and reaped, so no process outlives the test.
PtySession::~PtySession() {
    if (child_ > 0 && !ended_) {
        ::kill(child_, SIGKILL);
        ::waitpid(child_, nullptr, 0);
    }
    if (master_ >= 0) ::close(master_);
}

void PtySession::start(const std::vector<std::string>& command, const std::string& folder) {
    // The size is given at the fork, so the program sees lines by columns (such as 25 x 80) from
    // its first query.
    winsize size{};
    size.ws_row = static_cast<unsigned short>(lines_);
    size.ws_col = static_cast<unsigned short>(columns_);
    child_ = ::forkpty(&master_, nullptr, nullptr, &size);
    // Only the child gets 0 here; the parent returns with child_ and master_ set.
    if (child_ == 0) {
        std::vector<char*> words;
        for (const std::string& word : command) words.push_back(const_cast<char*>(word.c_str()));
        // execv needs a null-ended argument list of non-const pointers, which point into
        // `command`'s strings. The locale is then pinned to UTF-8 with LC_ALL and LC_CTYPE cleared
        // so they cannot override LANG, and TERM is set.
        words.push_back(nullptr);
        ::setenv("LANG", "C.UTF-8", 1);
        ::unsetenv("LC_ALL");
        ::unsetenv("LC_CTYPE");
        ::setenv("TERM", "xterm-256color", 1);
        // _exit keeps the forked copy from running the parent's exit handlers; 126 means chdir
        // failed and 127 that execv returned.
        if (::chdir(folder.c_str()) != 0) ::_exit(126);
        ::execv(words[0], words.data());
        ::_exit(127);
    }
}

void PtySession::send(std::string_view bytes) {
    // A write may take only part of the bytes, so the rest is written again; an error or a zero
    // write gives up.
    while (!bytes.empty()) {
        const ssize_t written = ::write(master_, bytes.data(), bytes.size());
        if (written <= 0) return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

bool PtySession::read_output(int timeout_ms) {
    pollfd entry{master_, POLLIN, 0};
    // False when nothing arrived within the timeout; one call reads at most 4096 bytes.
    if (::poll(&entry, 1, timeout_ms) <= 0) return false;
    char bytes[4096];
    const ssize_t count = ::read(master_, bytes, sizeof bytes);
    if (count <= 0) return false;
    terminal_.feed(std::string_view(bytes, static_cast<std::size_t>(count)));
    // Answers such as cursor reports are written back as a real terminal would; once answering
    // stops they are dropped and only noted.
    const std::string answers = terminal_.take_answers();
    if (answering_) {
        send(answers);
    } else if (!answers.empty()) {
        answer_dropped_ = true;
    }
    return true;
}

void PtySession::pump(int ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        // Returns early only when nothing was read and the child had already ended.
        if (!read_output(10) && ended_) return;
        if (!ended_ && ::waitpid(child_, &status_, WNOHANG) == child_) ended_ = true;
    }
}

bool PtySession::pump_until(const std::function<bool()>& done, int timeout_ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!done() && !ended_ && std::chrono::steady_clock::now() < end) pump(10);
    // A program may write its last output and end between a read and the check for
    // its end: what it wrote is still to be read.
    while (!done() && ended_ && read_output(50)) {
    }
    return done();
}

void PtySession::wait_for_key_read(int timeout_ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    // While ISIG is still set the program has not yet switched to reading keys one by one.
    while ((settings().c_lflag & ISIG) && !ended_ && std::chrono::steady_clock::now() < end) {
        pump(10);
    }
    // What the program wrote before it began to wait.
    while (read_output(20)) {
    }
}

int PtySession::wait(int timeout_ms) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
    while (!ended_ && std::chrono::steady_clock::now() < end) {
        read_output(10);
        if (::waitpid(child_, &status_, WNOHANG) == child_) ended_ = true;
    }
    // -1 when the child is still running; the destructor then kills it.
    if (!ended_) return -1;
    while (read_output(50)) {
    }
    // A child ended by SIGINT (2) gives 130.
    if (WIFSIGNALED(status_)) return 128 + WTERMSIG(status_);
    return WEXITSTATUS(status_);
}

void PtySession::kill(int signal) { ::kill(child_, signal); }

// If tcgetattr fails the zeroed struct comes back, whose c_lflag has no ISIG.
termios PtySession::settings() const {
    termios settings{};
    ::tcgetattr(master_, &settings);
    return settings;
}
