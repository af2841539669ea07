// When a host shows the game's picture: the latest one, at most once a
// display frame. Frames are paced by the clock, not by waiting for the
// display's refresh, so presenting never blocks and a tone handed over note
// by note stays in time.
#pragma once

#include <algorithm>

#include "hosts/support/host_side.h"

namespace zk {

class FramePacer {
public:
    // A little less than one refresh of a display of `hz`, so that an effect
    // the game paces one display frame a step has every step shown.
    static constexpr double intervalForRefreshRate(double hz) { return 0.9 * 1000.0 / hz; }

    // `waiting`: a picture is owed before any has come (a new window is
    // shown with its first picture, black if the game has drawn none).
    explicit FramePacer(double intervalMs, bool waiting = false)
        : intervalMs_(intervalMs), waiting_(waiting) {}

    // The picture changed, or must be drawn again (the window was uncovered).
    void pictureChanged() { waiting_ = true; }
    bool waiting() const { return waiting_; }

    // Whether the waiting picture is to be shown at nowMs.
    bool due(double nowMs) const { return waiting_ && nowMs - shownAtMs_ >= intervalMs_; }
    void shown(double nowMs) {
        shownAtMs_ = nowMs;
        waiting_ = false;
    }

    // untilMs, or the moment the waiting picture falls due if that is sooner.
    double nextMs(double untilMs) const {
        return waiting_ ? std::min(untilMs, shownAtMs_ + intervalMs_) : untilMs;
    }

private:
    double intervalMs_;
    bool waiting_;
    double shownAtMs_ = -1e9;
};

}  // namespace zk
