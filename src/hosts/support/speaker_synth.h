// The PC speaker as a sound card hears it: a queue of tone segments turned
// into 16-bit mono samples. The square wave is read from a table that holds
// one period built from the odd harmonics below the Nyquist frequency, so
// high notes do not alias and every sample costs the same at any pitch; the
// phase runs on from one segment to the next and the level glides over a few
// milliseconds whenever sound starts or stops, so segments join without
// clicks.
//
// Not thread-safe: a host that renders from an audio callback guards the
// synthesiser with its own lock.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <span>
#include <vector>

#include "hosts/support/host_side.h"

namespace zk {

class SpeakerSynth {
public:
    // Throws std::invalid_argument unless sampleRate is positive.
    explicit SpeakerSynth(int sampleRate);

    // Appends a segment after those already queued: hz for ms milliseconds,
    // hz 0 (or below) being silence. A length that is not positive and
    // finite is ignored.
    void queue(double hz, double ms);

    // Fills `out` with the next samples; silence once the queue is empty.
    void render(std::span<std::int16_t> out);
    // Fills the start of `out` until the synthesiser falls idle; returns how
    // many samples it wrote.
    std::size_t renderUntilIdle(std::span<std::int16_t> out);

    // Nothing is queued and the last sound has faded out.
    bool idle() const { return segments_.empty() && level_ == 0; }

private:
    struct Segment {
        double hz;
        double samplesLeft;  // fractional: the rest is carried to the next
    };

    void dropFinished();
    void startSounding(double hz);
    const std::vector<float>& squareTable(int oddHarmonics);
    double squareWave() const;

    double sampleRate_;
    double rampStep_;  // change of level per sample
    std::deque<Segment> segments_;
    // One period of the band-limited square for each number of odd
    // harmonics a pitch needs, made when first needed.
    std::map<int, std::vector<float>> tables_;
    const std::vector<float>* table_ = nullptr;  // for hz_; null above Nyquist
    double hz_ = 0;     // the last sounding frequency, kept while fading out
    double phase_ = 0;  // in cycles, 0 <= phase_ < 1
    double level_ = 0;  // 0 silent .. 1 full
};

}  // namespace zk
