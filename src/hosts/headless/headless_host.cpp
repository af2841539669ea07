#include "hosts/headless/headless_host.h"

#include <algorithm>

namespace zk {

// A poll that must not sleep costs a real machine some microseconds: the
// clock moves on by as much, so that a loop of such polls ends.
void HeadlessHost::poll(InputSink&, const MachineView&, double wakeByMs) {
    constexpr double kPollMs = 0.01;
    now_ = wakeByMs > now_ ? wakeByMs : now_ + kPollMs;
}

void HeadlessHost::waitUntil(double untilMs, bool, InputSink&, const MachineView&) {
    now_ = std::max(now_, untilMs);
}

}  // namespace zk
