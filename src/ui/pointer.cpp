#include "ui/pointer.h"

#include <cmath>

#include "state/palette_roles.h"

namespace zk {

namespace {

// A real becomes a whole number as the PC's BASIC rounds it: halves to even.
int rounded(double value) {
    // nearbyint follows the current rounding mode, which is to even unless something changes it:
    // 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

void putIndicator(Game& g, const ImageBlock& icon) {
    g.m.putBlock(kIndicator.x1, kIndicator.y1, icon, PutAction::Replace);
}

}  // namespace

void pollMouse(Game& g) {
    const MouseReading reading = g.m.mousePoll();
    g.s.mouse = {reading.x, reading.y, reading.buttons};
}

void switchPointer(Game& g, Pointer state) {
    if (state == Pointer::on)
        g.m.mouseShow();
    else
        g.m.mouseHide();
}

void limitPointer(Game& g, double xFrom, double xTo, double yFrom, double yTo) {
    g.m.mouseLimitX(rounded(xFrom), rounded(xTo));
    g.m.mouseLimitY(rounded(yFrom), rounded(yTo));
}

void limitPointer(Game& g, const Rect& area) {
    limitPointer(g, area.x1, area.x2, area.y1, area.y2);
}

void placePointer(Game& g, double x, double y) {
    g.m.mouseSetPosition(rounded(x), rounded(y));
}

void setIndicator(Game& g, Indicator name) {
    if (name == g.s.indicatorName || name == Indicator::none) return;
    if (name == Indicator::clockFace) {
        const PointerHidden hidden(g);
        putIndicator(g, g.s.clockIcon);
    } else {
        // The mouse picture is put again before every fill, so the paint of
        // the other button never stays behind.
        const Point fill =
            name == Indicator::leftButton ? kLeftMouseButtonFill : kRightMouseButtonFill;
        const PointerHidden hidden(g);
        putIndicator(g, g.s.mouseIcon);
        g.m.floodFill(fill.x, fill.y, kIndicatorPaintColour, kIndicatorBorderColour);
    }
    g.s.indicatorName = name;
}

void waitForRelease(Game& g) {
    // Polling comes before the test, so a mask left from an earlier poll can't end the wait.
    do pollMouse(g);
    while (g.s.mouse.buttons != 0);
}

void waitForPress(Game& g) {
    do pollMouse(g);
    while (g.s.mouse.buttons == 0);
}

}  // namespace zk
