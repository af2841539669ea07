#include "hosts/support/speaker_schedule.h"

namespace zk {

SpeakerSchedule::SpeakerSchedule(int sampleRate, double leadMs)
    : synth_(sampleRate), sampleRate_(sampleRate), leadMs_(leadMs) {}

bool SpeakerSchedule::quiet() const {
    return waiting_.empty() && synth_.idle();
}

void SpeakerSchedule::add(const ToneSegment& segment) {
    if (segment.lengthMs > 0) waiting_.push_back(segment);
}

void SpeakerSchedule::render(std::span<std::int16_t> out, double nowMs) {
    // Set to the host's clock again after a real silence; a moment's gap
    // (a tone handed over a little too late) keeps the card's timeline, so
    // that the late tone costs only that moment.
    if (synth_.idle() && tones_.endMs() < nowMs - 2 * leadMs_) {
        streamMs_ = nowMs - leadMs_;
        tones_.restartAt(streamMs_);
    }
    const double endMs = streamMs_ + 1000.0 * static_cast<double>(out.size()) / sampleRate_;
    feedUntil(endMs);
    synth_.render(out);
    streamMs_ = endMs;
}

// Hands the synthesiser every segment that starts before endMs, with the
// silence before it.
void SpeakerSchedule::feedUntil(double endMs) {
    while (!waiting_.empty() && waiting_.front().startMs < endMs) {
        const ToneSegment& segment = waiting_.front();
        const double silenceMs =
            tones_.place(segment.startMs, segment.lengthMs, streamMs_).silenceMs;
        if (silenceMs > 0) synth_.queue(0, silenceMs);
        synth_.queue(segment.hz, segment.lengthMs);
        waiting_.pop_front();
    }
}

}  // namespace zk
