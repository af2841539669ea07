/*
 * Starts the game as a child process and follows it from the test: through its process id for its
 * life and exit status, through xdotool for its window, and through its trace file for what it has
 * done so far. A look at whether the child still runs also reaps it once it has ended, and the
 * status kept then is what the exit calls read. Two traces are compared by cutting each down to
 * its shared events first and setting the lists side by side.
 */
#include "window/window_game.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "support/command.h"
#include "support/rig.h"

namespace zk::test {

WindowGame::WindowGame(const std::vector<std::string>& options, const Environment& env) {
    std::vector<std::string> args = {ZK_GAME_EXE};
    args.insert(args.end(), options.begin(), options.end());
    pid_ = fork();
    if (pid_ == 0) {
        // Set in the child after the fork, so the test's own environment stays as it was.
        for (const auto& [name, value] : env) setenv(name.c_str(), value.c_str(), 1);
        std::vector<char*> argv;
        // These pointers lead into args, which must not change before execv.
        for (std::string& arg : args) argv.push_back(arg.data());
        argv.push_back(nullptr);
        execv(ZK_GAME_EXE, argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and buffers copied from the
        // test program.
        _exit(127);
    }
}

WindowGame::~WindowGame() {
    if (pid_ > 0) kill(pid_, SIGKILL), waitpid(pid_, nullptr, 0);
}

bool WindowGame::running() const {
    return waitpid(pid_, &status_, WNOHANG) == 0;
}

int WindowGame::exitStatus() {
    if (running() || !WIFEXITED(status_)) return -1;
    // The child is already reaped, so the destructor must not signal this number again.
    pid_ = -1;
    return WEXITSTATUS(status_);
}

int WindowGame::waitForExit(int seconds) {
    using namespace std::chrono_literals;
    for (auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
         running() && std::chrono::steady_clock::now() < deadline;)
        std::this_thread::sleep_for(20ms);
    return exitStatus();
}

std::string gameWindowOf(pid_t pid) {
    std::string id = runCommand("timeout 30 xdotool search --sync --onlyvisible --pid " +
                                std::to_string(pid) + " --name Zurbalikondera | head -1")
                         .out;
    while (!id.empty() && id.back() == '\n') id.pop_back();
    return id;
}

Events sharedEvents(const std::string& trace) {
    Events events;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const std::size_t space = line.find(' ');
        const std::string event = line.substr(space + 1);
        if (event.starts_with("print ") || event.starts_with("open ") ||
            event.starts_with("sound ") || event.starts_with("exit ")) {
            events.lines.push_back(event);
            events.ms.push_back(std::stod(line.substr(0, space)));
        }
    }
    return events;
}

std::string compareEvents(const Events& played, const Events& replayed, double& largestMs) {
    const auto [one, other] = std::mismatch(played.lines.begin(), played.lines.end(),
                                            replayed.lines.begin(), replayed.lines.end());
    largestMs = 0;
    // Times are paired by index over the shorter list, even past the first differing line, so
    // largestMs means little unless the lines agree.
    for (std::size_t i = 0; i < std::min(played.ms.size(), replayed.ms.size()); ++i)
        largestMs = std::max(largestMs, std::abs(played.ms[i] - replayed.ms[i]));
    if (one == played.lines.end() && other == replayed.lines.end()) return {};
    return "first difference, event " + std::to_string(one - played.lines.begin()) + ": " +
           (one == played.lines.end() ? "nothing" : *one) + " against " +
           (other == replayed.lines.end() ? "nothing" : *other);
}

void waitForTrace(const std::filesystem::path& trace, std::size_t& seen,
                  const std::vector<std::string>& texts, const std::function<bool()>& running) {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 120s;
    for (;;) {
        const std::string text = readText(trace);
        // The first text in the list's order wins, not the earliest in the trace.
        for (const std::string& wanted : texts)
            if (const std::size_t at = text.find(wanted, seen); at != std::string::npos) {
                seen = at + wanted.size();
                return;
            }
        // Asked after the search, so a text already written counts even when the game has ended
        // since.
        ASSERT_TRUE(running()) << "the game ended early:\n" << text;
        ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no " << texts[0] << " in\n"
                                                              << text;
        std::this_thread::sleep_for(20ms);
    }
}

}  // namespace zk::test
