#include "hosts/terminal/terminal_host.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

#include "hosts/support/stop_signals.h"
#include "hosts/support/time_of_day.h"

namespace zk {

namespace {

// As often as a terminal draws a changed picture smoothly.
constexpr double kFramesPerSecond = 30;

// The alternate screen, the cursor hidden, the mouse reported in SGR form
// with every move; and all of it given back, in the reverse order.
constexpr std::string_view kTakeOver =
    "\x1b[?1049h\x1b[?25l\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
constexpr std::string_view kGiveBack =
    "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l\x1b[0m\x1b[?25h\x1b[?1049l";

// Lock-free, so that the handler may set it and either side read it.
std::atomic<bool> resized = false;
static_assert(std::atomic<bool>::is_always_lock_free);

void noteResize(int) {
    resized = true;
}

[[noreturn]] void failWithErrno(const std::string& what) {
    throw std::runtime_error(what + ": " + std::strerror(errno));
}

// What the program writes on standard error while the game holds the terminal
// would be drawn over, and lost with the alternate screen: it is kept, and
// written out once the terminal is given back.
class HeldErrors {
public:
    HeldErrors() {
        if (!isatty(STDERR_FILENO) || !(kept_ = std::tmpfile())) return;
        shown_ = dup(STDERR_FILENO);
        dup2(fileno(kept_), STDERR_FILENO);
    }
    ~HeldErrors() {
        if (!kept_) return;
        if (shown_ >= 0) {
            dup2(shown_, STDERR_FILENO);
            ::close(shown_);
            std::rewind(kept_);
            char buffer[4096];
            for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, kept_)) > 0;)
                if (::write(STDERR_FILENO, buffer, got) < 0) break;
        }
        std::fclose(kept_);
    }
    HeldErrors(const HeldErrors&) = delete;
    HeldErrors& operator=(const HeldErrors&) = delete;

private:
    std::FILE* kept_ = nullptr;
    int shown_ = -1;
};

}  // namespace

// The terminal taken over for the lifetime of the object: read raw, the
// picture on the alternate screen, the mouse reported, the size watched.
class TerminalHost::Terminal {
public:
    Terminal() : fd_(open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC)) {
        if (fd_ < 0) failWithErrno("no terminal to play in");
        if (tcgetattr(fd_, &given_) != 0) {
            const int error = errno;
            ::close(fd_);
            errno = error;
            failWithErrno("no terminal to play in");
        }
        termios raw = given_;
        raw.c_iflag &= ~(BRKINT | ICRNL | INLCR | IGNCR | ISTRIP | IXON | PARMRK);
        raw.c_lflag &= ~(ECHO | ICANON | IEXTEN);
        // Ctrl+C ends the game as closing its window does; the keys that
        // suspend or quit would leave the terminal as the game set it.
        raw.c_cc[VSUSP] = _POSIX_VDISABLE;
        raw.c_cc[VQUIT] = _POSIX_VDISABLE;
        raw.c_cc[VMIN] = 0;
        raw.c_cc[VTIME] = 0;
        tcsetattr(fd_, TCSANOW, &raw);
        struct sigaction action {};
        action.sa_handler = noteResize;
        sigemptyset(&action.sa_mask);
        sigaction(SIGWINCH, &action, &previousResize_);
        try {
            write(kTakeOver);
        } catch (...) {
            giveBack();
            throw;
        }
    }
    ~Terminal() { giveBack(); }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    void write(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
            if (written < 0 && errno == EINTR) continue;
            if (written < 0) failWithErrno("cannot write to the terminal");
            bytes.remove_prefix(static_cast<std::size_t>(written));
        }
    }

    // What has come, without waiting.
    std::string read() {
        std::string bytes;
        char buffer[4096];
        for (ssize_t got; (got = ::read(fd_, buffer, sizeof buffer)) > 0;)
            bytes.append(buffer, static_cast<std::size_t>(got));
        return bytes;
    }

    // Until input comes or ms have passed; a signal ends the wait too.
    void waitForInput(double ms) {
        pollfd readable{fd_, POLLIN, 0};
        constexpr double kLongest = std::numeric_limits<int>::max();
        ::poll(&readable, 1, ms >= kLongest ? -1 : static_cast<int>(std::ceil(std::max(ms, 0.0))));
    }

    std::pair<int, int> size() const {
        winsize size{};
        if (ioctl(fd_, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0)
            return {80, 24};
        return {size.ws_col, size.ws_row};
    }

private:
    void giveBack() {
        try {
            write(kGiveBack);
        } catch (const std::runtime_error&) {
            // A terminal that is gone takes nothing back.
        }
        tcsetattr(fd_, TCSANOW, &given_);
        sigaction(SIGWINCH, &previousResize_, nullptr);
        ::close(fd_);
    }

    int fd_;
    termios given_{};
    struct sigaction previousResize_ {};
    HeldErrors heldErrors_;  // given back after the terminal
};

TerminalHost::TerminalHost()
    : startSecondsOfDay_(localSecondsOfDay(std::chrono::system_clock::now())),
      terminal_(std::make_unique<Terminal>()),
      screen_(colourDepthOf(std::getenv("COLORTERM"))),
      pacer_(FramePacer::intervalForRefreshRate(kFramesPerSecond), true),
      argb_(static_cast<std::size_t>(kScreenWidth) * kScreenHeight) {
    const auto [columns, rows] = terminal_->size();
    screen_.resize(columns, rows);
}

TerminalHost::~TerminalHost() = default;

double TerminalHost::nowMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
        .count();
}

void TerminalHost::poll(InputSink& sink, const MachineView&, double wakeByMs) {
    if (wakeByMs <= nowMs())
        deliverAndShow(sink);
    else
        serve(sink, wakeByMs);
}

void TerminalHost::waitUntil(double untilMs, bool stopOnKey, InputSink& sink, const MachineView&) {
    for (;;) {
        const TerminalInput::Delivered delivered = serve(sink, untilMs);
        if ((stopOnKey && delivered.key) || nowMs() >= untilMs || StopSignals::raised()) return;
    }
}

void TerminalHost::present(const Frame& frame) {
    latest_.keep(frame);
    pacer_.pictureChanged();
}

void TerminalHost::refusalCue(const PictureArea&) {
    terminal_->write("\a");
}

TerminalInput::Delivered TerminalHost::serve(InputSink& sink, double untilMs) {
    const TerminalInput::Delivered delivered = deliverAndShow(sink);
    // A signal taken since the last wait ends this one before it begins.
    if (delivered.anything || StopSignals::raised()) return delivered;
    double wakeMs = pacer_.nextMs(untilMs);
    if (const auto settles = input_.settlesAtMs()) wakeMs = std::min(wakeMs, *settles);
    terminal_->waitForInput(wakeMs - nowMs());
    return deliverAndShow(sink);
}

TerminalInput::Delivered TerminalHost::deliverAndShow(InputSink& sink) {
    if (resized.exchange(false)) {
        const auto [columns, rows] = terminal_->size();
        screen_.resize(columns, rows);
        pacer_.pictureChanged();
    }
    const double now = nowMs();
    TerminalInput::Delivered delivered =
        input_.take(terminal_->read(), now, screen_.layout(), sink);
    delivered |= input_.settle(now, screen_.layout(), sink);
    if (pacer_.due(now)) {
        renderFrame(latest_.frame(), argb_);
        terminal_->write(screen_.draw(argb_));
        pacer_.shown(now);
        delivered.anything = true;
    }
    return delivered;
}

}  // namespace zk
