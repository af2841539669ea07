#include "hosts/support/stop_signals.h"

#include <csignal>

namespace zk {

namespace {

volatile std::sig_atomic_t stopRaised = 0;
struct sigaction previousInt {
}, previousTerm{};

void noteStop(int) {
    stopRaised = 1;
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
    stopRaised = 0;
}

bool StopSignals::raised() {
    return stopRaised != 0;
}

}  // namespace zk
