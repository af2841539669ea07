// The mouse driver as the game knows it: a visibility level that nests
// (the pointer shows only at level 0, the reset leaves -1), a position
// held inside the limits, and the button mask. Button changes are queued so
// that every press and release reaches at least one poll, in order.
#pragma once

#include <algorithm>
#include <deque>

namespace zk {

struct MouseReading {
    int x = 0, y = 0, buttons = 0;
    bool operator==(const MouseReading&) const = default;
};

class MouseDriver {
public:
    void reset() {
        level_ = -1;
        minX_ = 0, maxX_ = 639, minY_ = 0, maxY_ = 479;
        x_ = 320, y_ = 240;
        pending_.clear();
    }
    void show() { level_ = std::min(level_ + 1, 0); }
    void hide() { --level_; }
    bool visible() const { return level_ == 0; }
    int level() const { return level_; }

    // The host's pointer moved; the driver holds it inside its limits.
    void hostMove(int x, int y) {
        x_ = std::clamp(x, minX_, maxX_);
        y_ = std::clamp(y, minY_, maxY_);
    }
    void hostButtons(int mask) {
        buttons_ = mask & 3;
        pending_.push_back({x_, y_, buttons_});
    }
    // A button change waits that no poll has seen yet.
    bool changeWaiting() const { return !pending_.empty(); }
    // The oldest button change not yet seen, else the present state.
    MouseReading poll() {
        if (!pending_.empty()) {
            MouseReading r = pending_.front();
            pending_.pop_front();
            return r;
        }
        return {x_, y_, buttons_};
    }
    void setPosition(int x, int y) { hostMove(x, y); }
    // The smaller bound is the minimum whatever the order; the screen's edge
    // keeps the pointer on it (0..640 gives the whole width).
    void limitX(int a, int b) {
        minX_ = std::clamp(std::min(a, b), 0, 639);
        maxX_ = std::clamp(std::max(a, b), 0, 639);
        hostMove(x_, y_);
    }
    void limitY(int a, int b) {
        minY_ = std::clamp(std::min(a, b), 0, 479);
        maxY_ = std::clamp(std::max(a, b), 0, 479);
        hostMove(x_, y_);
    }
    int x() const { return x_; }
    int y() const { return y_; }
    int minX() const { return minX_; }
    int maxX() const { return maxX_; }
    int minY() const { return minY_; }
    int maxY() const { return maxY_; }

private:
    int level_ = -1;
    int minX_ = 0, maxX_ = 639, minY_ = 0, maxY_ = 479;
    int x_ = 320, y_ = 240, buttons_ = 0;
    std::deque<MouseReading> pending_;
};

}  // namespace zk
