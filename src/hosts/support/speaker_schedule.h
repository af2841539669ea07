#pragma once

#include <cstdint>
#include <deque>
#include <span>

#include "hosts/support/host_side.h"
#include "hosts/support/speaker_synth.h"
#include "machine/host.h"
#include "machine/tone_timeline.h"

namespace zk {

// The speaker on a sound card that asks for its samples. A segment sounds at
// its start time on the host's clock, heard `leadMs` later so that the next
// tone of a tune is known before the card asks for it; where it sounds is the
// tone timeline's to say: gaps are silent, and a segment that comes after its
// time, or while another still sounds, follows at once, so none is dropped
// and none sounds early. The card's own clock keeps time while sound runs (a
// card that runs fast only makes such late joins, a fraction of a
// millisecond each); the timeline is set to the host's clock again after
// the speaker has been quiet for a while.
class SpeakerSchedule {
public:
    SpeakerSchedule(int sampleRate, double leadMs);
    void add(const ToneSegment& segment);
    // Nothing waits to sound and the last sound has faded out.
    bool quiet() const;
    // The next samples for the card, asked for when the host's clock reads
    // nowMs.
    void render(std::span<std::int16_t> out, double nowMs);

private:
    void feedUntil(double endMs);

    SpeakerSynth synth_;
    double sampleRate_;
    double leadMs_;
    std::deque<ToneSegment> waiting_;  // not yet handed to the synthesiser
    double streamMs_ = 0;              // host time of the next sample
    ToneTimeline tones_{0};            // what the synthesiser has queued, in host time
};

}  // namespace zk
