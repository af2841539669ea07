#include "hosts/support/driven_host.h"

#include <utility>

namespace zk {

void DrivenHost::poll(InputSink& sink, const MachineView& view, double wakeByMs) {
    if (wakeByMs <= host_.nowMs()) return host_.poll(sink, view, wakeByMs);
    handOver({wakeByMs, false, true, &view}, sink);
}

void DrivenHost::waitUntil(double untilMs, bool stopOnKey, InputSink& sink,
                           const MachineView& view) {
    if (untilMs <= host_.nowMs()) return host_.waitUntil(untilMs, stopOnKey, sink, view);
    handOver({untilMs, stopOnKey, false, &view}, sink);
}

void DrivenHost::handOver(const Wait& wait, InputSink& sink) {
    wait_ = wait;
    handBack_();
    wait_.reset();
    kept_.deliverTo(sink);
}

void DrivenHost::waitOnHost() {
    if (!wait_) return;
    try {
        if (wait_->isPoll)
            host_.poll(kept_, *wait_->view, wait_->untilMs);
        else
            host_.waitUntil(wait_->untilMs, wait_->stopOnKey, kept_, *wait_->view);
    } catch (...) {
        // An output or the host failing ends the game as it would mid-game.
        kept_.fail(std::current_exception());
    }
}

void DrivenHost::Kept::deliverTo(InputSink& sink) {
    // Taken out first: a close throws, and what came after it is moot.
    const auto events = std::exchange(events_, {});
    for (const Event& event : events) event(sink);
    if (const auto failure = std::exchange(failure_, nullptr)) std::rethrow_exception(failure);
}

}  // namespace zk
