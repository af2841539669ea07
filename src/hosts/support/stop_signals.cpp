#include "hosts/support/stop_signals.h"

#include <atomic>
#include <csignal>

namespace zk {

namespace {

// Set in a signal handler, which may run on any of the program's threads
// (the stepped run plays the game on one of its own): a lock-free atomic is
// safe for both.
std::atomic<bool> stopRaised{false};
static_assert(std::atomic<bool>::is_always_lock_free);
struct sigaction previousInt {
}, previousTerm{};

void noteStop(int) {
    stopRaised = true;
}

}  // namespace

StopSignals::StopSignals() {
    struct sigaction action {};
    action.sa_handler = noteStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGTERM, &action, &previousTerm);
}

StopSignals::~StopSignals() {
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
    stopRaised = false;
}

bool StopSignals::raised() {
    return stopRaised;
}

}  // namespace zk
