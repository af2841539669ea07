#include "hosts/support/stop_signals.h"

#include <atomic>
#include <csignal>
#include <iterator>

namespace zk {

namespace {

// Set in a signal handler, which may run on any of the program's threads
// (the stepped run plays the game on one of its own): a lock-free atomic is
// safe for both.
std::atomic<bool> stopRaised{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void noteStop(int) {
    stopRaised = true;
}

#ifdef _WIN32
// The C runtime raises SIGINT for Ctrl+C and SIGBREAK for Ctrl+Break in the
// console; SIGTERM only when the program raises it.
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGBREAK};
using Previous = void (*)(int);
Previous previous[std::size(kStopSignals)];

void catchStops() {
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i)
        previous[i] = std::signal(kStopSignals[i], noteStop);
}

void releaseStops() {
    for (std::size_t i = 0; i < std::size(kStopSignals); ++i)
        std::signal(kStopSignals[i], previous[i]);
}
#else
struct sigaction previousInt {
}, previousTerm{};

void catchStops() {
    struct sigaction action {};
    action.sa_handler = noteStop;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, &previousInt);
    sigaction(SIGTERM, &action, &previousTerm);
}

void releaseStops() {
    sigaction(SIGINT, &previousInt, nullptr);
    sigaction(SIGTERM, &previousTerm, nullptr);
}
#endif

}  // namespace

StopSignals::StopSignals() {
    catchStops();
}

StopSignals::~StopSignals() {
    releaseStops();
    stopRaised = false;
}

bool StopSignals::raised() {
    return stopRaised;
}

}  // namespace zk
