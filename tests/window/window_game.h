// The game in a real window, a process of its own under the X display, and
// the parts of its trace that a replay of it must share.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zk::test {

// Killed if the test leaves early.
class WindowGame {
public:
    using Environment = std::vector<std::pair<std::string, std::string>>;
    explicit WindowGame(const std::vector<std::string>& options, const Environment& env = {});
    ~WindowGame();
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    pid_t pid() const { return pid_; }
    bool running() const;
    // The exit status once the game has ended by itself, else -1.
    int exitStatus();
    // Waits up to `seconds` for the game to end; its exit status, else -1.
    int waitForExit(int seconds);

private:
    pid_t pid_ = -1;
    mutable int status_ = 0;
};

// The X window id of the game's visible window in process `pid`, waited
// for up to 30 seconds; empty when none shows.
std::string gameWindowOf(pid_t pid);

// Waits until the trace file holds one of the texts after position `seen`
// and moves `seen` past it; fails when `running` says the game has ended
// first, or after two minutes (as long as a loaded machine may need).
void waitForTrace(const std::filesystem::path& trace, std::size_t& seen,
                  const std::vector<std::string>& texts, const std::function<bool()>& running);

// The lines of a trace with the kinds two runs of one game must share
// (prints, opens, sounds, the exit), without their milliseconds, and those
// milliseconds.
struct Events {
    std::vector<std::string> lines;
    std::vector<double> ms;
};
Events sharedEvents(const std::string& trace);

// Empty when both hold the same lines in the same order, else the first
// difference; the largest difference of their times in `largestMs`.
std::string compareEvents(const Events& played, const Events& replayed, double& largestMs);

}  // namespace zk::test
