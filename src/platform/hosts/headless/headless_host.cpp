/*
 * Runs the game on virtual time: poll and waitUntil move now_ and let the script act up to it, and
 * the trace calls stamp their lines with that clock.
 */
#include "platform/hosts/headless/headless_host.h"

#include <algorithm>

namespace zk {

void HeadlessHost::poll(InputSink& sink, const MachineView& view, double) {
    now_ += 1;
    script_.advance(now_, sink, view);
}

void HeadlessHost::waitUntil(double untilMs, bool stopOnKey, InputSink& sink,
                             const MachineView& view) {
    // Discards a key typed earlier, so that only one typed during this wait ends it.
    script_.takeKeyTyped();
    // With now_ 100, untilMs 150 and the next script moment at 120, the passes run at 100, 120 and
    // 150.
    for (;;) {
        script_.advance(now_, sink, view);
        if (stopOnKey && script_.takeKeyTyped()) return;
        if (now_ >= untilMs) return;
        // Jump straight to the next moment anything can happen.
        now_ = std::min(untilMs, std::max(now_, script_.nextDueMs()));
    }
}

void HeadlessHost::sound(const ToneSegment& segment) {
    sounds_.push_back(segment);
    // Traced at the segment's own start, not at now_.
    if (trace_) trace_->sound(segment.startMs, segment.hz, segment.lengthMs);
}

void HeadlessHost::tracePrint(int row, int col, int colour, std::string_view cp850) {
    if (trace_) trace_->print(now_, row, col, colour, cp850);
}
void HeadlessHost::traceOpen(std::string_view dosName) {
    if (trace_) trace_->open(now_, dosName);
}
void HeadlessHost::traceError(std::string_view text) {
    if (trace_) trace_->error(now_, text);
}
void HeadlessHost::traceExit(int status) {
    if (trace_) trace_->exit(now_, status);
}

}  // namespace zk
