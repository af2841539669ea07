// The mouse pointer around the driver, and the indicator icon beside the
// status line.
#pragma once

#include <exception>

#include "state/game.h"

namespace zk {

enum class Pointer { off, on };

void pollMouse(Game& g);
// Shows or hides the pointer; the driver nests the two, so the pointer is
// seen again only at the show that matches the first hide.
void switchPointer(Game& g, Pointer state);
void limitPointer(Game& g, double xFrom, double xTo, double yFrom, double yTo);
// The pointer held inside the rectangle, its edges included.
void limitPointer(Game& g, const Rect& area);
void placePointer(Game& g, double x, double y);
// Redrawn only when it changes.
void setIndicator(Game& g, Indicator name);

// Polls until the button mask is 0 / is not 0.
void waitForRelease(Game& g);
void waitForPress(Game& g);

// The pointer hidden while a routine draws, shown again when the routine is
// done. An error on the way leaves it hidden, as the error found it.
class PointerHidden {
public:
    explicit PointerHidden(Game& g) : g_(g) { switchPointer(g_, Pointer::off); }
    // Showing the pointer presents a frame, and the host may end the
    // program there.
    ~PointerHidden() noexcept(false) {
        if (std::uncaught_exceptions() == errorsUnderway_) switchPointer(g_, Pointer::on);
    }
    PointerHidden(const PointerHidden&) = delete;
    PointerHidden& operator=(const PointerHidden&) = delete;

private:
    Game& g_;
    int errorsUnderway_ = std::uncaught_exceptions();
};

}  // namespace zk
