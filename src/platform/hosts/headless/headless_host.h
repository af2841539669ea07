// The headless host: the runnable contract of the machine. A virtual clock
// that only the game's polls and waits move, input from a script, output to
// a trace and, if asked, a recording of the speaker.
#pragma once

#include <vector>

#include "platform/host.h"
#include "platform/hosts/script.h"
#include "platform/hosts/trace.h"

namespace zk {

class HeadlessHost final : public Host {
public:
    // The trace may be null.
    HeadlessHost(ScriptPlayer& script, Trace* trace) : script_(script), trace_(trace) {}

    double nowMs() const override { return now_; }
    double startSecondsOfDay() const override { return script_.startSecondsOfDay(); }
    bool mousePresent() const override { return script_.mousePresent(); }

    // Each poll lets one virtual millisecond pass.
    void poll(InputSink& sink, const MachineView& view, double wakeByMs) override;
    void waitUntil(double untilMs, bool stopOnKey, InputSink& sink,
                   const MachineView& view) override;
    void present(const Frame&) override {}
    void sound(const ToneSegment& segment) override;

    void tracePrint(int row, int col, int colour, std::string_view cp850) override;
    void traceOpen(std::string_view dosName) override;
    void traceError(std::string_view text) override;
    void traceExit(int status) override;

    // Every segment sounded so far, for the WAV recording.
    const std::vector<ToneSegment>& sounds() const { return sounds_; }

private:
    ScriptPlayer& script_;
    Trace* trace_;
    double now_ = 0;
    std::vector<ToneSegment> sounds_;
};

}  // namespace zk
