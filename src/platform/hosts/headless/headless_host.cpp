#include "platform/hosts/headless/headless_host.h"

#include <algorithm>

namespace zk {

void HeadlessHost::poll(InputSink&, const MachineView&, double) {
    now_ += 1;
}

void HeadlessHost::waitUntil(double untilMs, bool, InputSink&, const MachineView&) {
    now_ = std::max(now_, untilMs);
}

}  // namespace zk
