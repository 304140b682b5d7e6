/*
 * Wraps the POSIX calls the terminal console needs: complete writes, waiting for input, the window
 * size, a one-off cursor position query, the locale's codeset and keyboard modes. The keyboard
 * settings found at the first mode change, and the reset text, are kept in file-scope state. This
 * lets restore_keyboard and the signal handler undo the terminal changes without reaching the
 * console object.
 */
#include "platform/terminal_io.h"

#include <fcntl.h>
#include <langinfo.h>
#include <locale.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/escape_sequences.h"

bool write_all(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool wait_readable(int fd, int timeout_ms) {
    pollfd entry{fd, POLLIN, 0};
    for (;;) {
        const int ready = ::poll(&entry, 1, timeout_ms);
        // After an interruption the wait starts again with the full timeout.
        if (ready < 0 && errno == EINTR) continue;
        return ready > 0;
    }
}

std::optional<TerminalSize> terminal_size(int fd) {
    winsize size{};
    // A size of zero columns or lines counts as no answer.
    if (::ioctl(fd, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
        return std::nullopt;
    }
    return TerminalSize{size.ws_col, size.ws_row};
}

namespace {

// Reads "ESC [ line ; col R" from `reply`; false when it is not there (yet).
bool parse_position(const std::string& reply, CursorPosition& position, std::size_t& start,
                    std::size_t& end) {
    for (start = reply.find(escape::csi); start != std::string::npos;
         start = reply.find(escape::csi, start + 1)) {
        int numbers[2] = {0, 0};
        int which = 0;
        // Digits start after the two bytes of csi. A number reaching 100000 ends the parse of that
        // sequence, and each later csi is tried in turn.
        std::size_t at = start + 2;
        for (; at < reply.size(); ++at) {
            const char byte = reply[at];
            if (byte >= '0' && byte <= '9' && numbers[which] < 100000) {
                numbers[which] = numbers[which] * 10 + (byte - '0');
            } else if (byte == ';' && which == 0) {
                which = 1;
            } else {
                break;
            }
        }
        if (at < reply.size() && reply[at] == 'R' && which == 1) {
            position = {numbers[1] - 1, numbers[0] - 1};
            end = at + 1;
            return true;
        }
    }
    return false;
}

long elapsed_ms(const timespec& since) {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return (now.tv_sec - since.tv_sec) * 1000 + (now.tv_nsec - since.tv_nsec) / 1000000;
}

}  // namespace

std::optional<CursorPosition> query_cursor(int timeout_ms, std::string& typed_ahead) {
    const int fd = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    termios saved{};
    std::optional<CursorPosition> result;
    if (::tcgetattr(fd, &saved) == 0) {
        termios quiet = saved;
        // With echo and line buffering off, the reply is neither shown nor held back, and VMIN and
        // VTIME of 0 make read return whatever is there.
        quiet.c_lflag &= ~(ICANON | ECHO);
        quiet.c_cc[VMIN] = 0;
        quiet.c_cc[VTIME] = 0;
        ::tcsetattr(fd, TCSANOW, &quiet);
        std::string reply;
        timespec start{};
        ::clock_gettime(CLOCK_MONOTONIC, &start);
        if (write_all(fd, escape::query_cursor)) {
            // The time left is recomputed from the start after each read, so all the waits
            // together stay within timeout_ms.
            for (long left = timeout_ms; left > 0; left = timeout_ms - elapsed_ms(start)) {
                if (!wait_readable(fd, static_cast<int>(left))) break;
                char bytes[64];
                const ssize_t count = ::read(fd, bytes, sizeof bytes);
                if (count <= 0) break;
                reply.append(bytes, static_cast<std::size_t>(count));
                CursorPosition position;
                std::size_t begin = 0;
                std::size_t end = 0;
                if (parse_position(reply, position, begin, end)) {
                    result = position;
                    // Only the reply is cut out; the bytes around it, and everything read before a
                    // timeout, go to typed_ahead.
                    reply.erase(begin, end - begin);
                    break;
                }
            }
        }
        typed_ahead += reply;
        ::tcsetattr(fd, TCSANOW, &saved);
    }
    ::close(fd);
    return result;
}

bool locale_is_utf8() {
    // An empty name takes LC_CTYPE from the environment.
    locale_t locale = ::newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) return false;
    const char* codeset = ::nl_langinfo_l(CODESET, locale);
    const bool utf8 = codeset != nullptr &&
                      (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
    ::freelocale(locale);
    return utf8;
}

namespace {

termios saved_keyboard{};
volatile sig_atomic_t keyboard_changed = 0;
std::string_view signal_reset;
volatile sig_atomic_t alternate_screen_shown = 0;

// Undoes the terminal changes with direct writes, then restores the default action and raises the
// signal again.
void on_signal(int number) {
    restore_keyboard();
    if (alternate_screen_shown) {
        // sizeof minus 1 leaves out the literal's terminating NUL.
        [[maybe_unused]] ssize_t ignored =
            ::write(STDOUT_FILENO, escape::leave_alternate_screen, sizeof escape::leave_alternate_screen - 1);
    }
    if (!signal_reset.empty()) {
        [[maybe_unused]] ssize_t ignored =
            ::write(STDOUT_FILENO, signal_reset.data(), signal_reset.size());
    }
    ::signal(number, SIG_DFL);
    ::raise(number);
}

}  // namespace

void set_keyboard_mode(KeyboardMode mode) {
    if (!keyboard_changed) {
        // If the settings cannot be read, nothing changes and the next call tries again.
        if (::tcgetattr(STDIN_FILENO, &saved_keyboard) != 0) return;
        keyboard_changed = 1;
    }
    // Each mode is built from the saved settings, not the current ones, so switching between quiet
    // and raw never compounds.
    termios settings = saved_keyboard;
    settings.c_lflag &= ~(ICANON | ECHO);
    // Enter arrives as CR instead of being turned into LF, and Ctrl-S and Ctrl-Q are not taken for
    // flow control.
    settings.c_iflag &= ~(ICRNL | INLCR | IGNCR | IXON);
    if (mode == KeyboardMode::raw) settings.c_lflag &= ~(ISIG | IEXTEN);
    // read waits for at least one byte, with no timer.
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    ::tcsetattr(STDIN_FILENO, TCSANOW, &settings);
}

void restore_keyboard() {
    if (keyboard_changed) ::tcsetattr(STDIN_FILENO, TCSANOW, &saved_keyboard);
}

void restore_on_signals(std::string_view reset) {
    signal_reset = reset;
    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    for (int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) ::sigaction(number, &action, nullptr);
}

void set_alternate_screen_shown(bool shown) { alternate_screen_shown = shown ? 1 : 0; }
