// The headless host: the runnable contract of the machine. A virtual clock
// that only the game's polls and waits move; no picture, no sound, no input
// of its own (a script over it, in the session layer, is the player).
#pragma once

#include "hosts/support/host_side.h"
#include "machine/host.h"

namespace zk {

class HeadlessHost final : public Host {
public:
    double nowMs() const override { return now_; }
    // Noon, unless a script says otherwise.
    double startSecondsOfDay() const override { return 12 * 3600; }

    // A poll sleeps as the window's does, straight to wakeByMs (the session
    // above it brings that forward to the script's next moment).
    void poll(InputSink& sink, const MachineView& view, double wakeByMs) override;
    // The clock jumps straight to the moment.
    void waitUntil(double untilMs, bool stopOnKey, InputSink& sink,
                   const MachineView& view) override;
    void present(const Frame&) override {}
    void sound(const ToneSegment&) override {}

private:
    double now_ = 0;
};

}  // namespace zk
