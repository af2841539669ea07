// Where the tones of the speaker sound, one after another, on the clock of
// whoever sounds them: the machine's (the host's), a sound card's stream, a
// WAV file's, a page's audio clock. Every one of them follows this one rule,
// so that what is heard, what is written and what the game waits for agree.
#pragma once

#include <algorithm>
#include <limits>

namespace zk {

// How late after the end of the last tone the next may come and still follow
// it without a gap (the game draws between the notes of a song). The same on
// every host, heard or not, so that the game keeps one time everywhere.
inline constexpr double kToneSlackMs = 20;

class ToneTimeline {
public:
    // The machine places the game's tones with kToneSlackMs. The players
    // after it get tones already placed, so they keep only the order: with
    // no slack, a tone follows only one that still sounds.
    explicit ToneTimeline(double slackMs) : slackMs_(slackMs) {}

    struct Placed {
        double startMs;    // where the tone sounds
        double silenceMs;  // the silence to sound before it
    };

    // A tone wanted at wantedMs follows the one before without a gap when
    // it comes while that one sounds or less than the slack after it ends;
    // else it starts when wanted, the time between silent. It never
    // starts before earliestMs, the first moment its player can still sound
    // (the silence is counted from there when that is later).
    Placed place(double wantedMs, double lengthMs, double earliestMs = kNone) {
        const double joined = wantedMs - endMs_ < slackMs_ ? endMs_ : wantedMs;
        const double start = std::max(joined, earliestMs);
        const double from = std::max(endMs_, earliestMs);
        endMs_ = start + lengthMs;
        return {start, from == kNone ? 0 : start - from};
    }

    // Where the last tone placed ends; kNone before the first.
    double endMs() const { return endMs_; }

    // The player fell silent and set its clock again: the next tone has
    // nothing before it to follow, and nothing sounds before ms.
    void restartAt(double ms) { endMs_ = ms; }

    static constexpr double kNone = -std::numeric_limits<double>::infinity();

private:
    double slackMs_;
    double endMs_ = kNone;
};

}  // namespace zk
