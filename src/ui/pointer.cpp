/*
 * Copies the mouse driver's reading into the game state, shows, hides, confines and moves the
 * pointer, and draws the indicator icon. The wait loops poll through pollMouse, so g.s.mouse holds
 * the reading that ended the wait. The last indicator drawn is remembered in g.s.indicatorName,
 * which lets a repeated request return before any drawing.
 */
#include "ui/pointer.h"

#include <cctype>
#include <cmath>
#include <string>

namespace zk {

namespace {

constexpr int kButtonPaint = 3;
constexpr int kIconBorder = 0;

std::string upperCased(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return upper;
}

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

void switchPointer(Game& g, std::string_view word) {
    if (upperCased(word) == "ON")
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

void setIndicator(Game& g, std::string_view name) {
    const std::string wanted = upperCased(name);
    if (wanted == g.s.indicatorName) return;
    if (wanted == "RATON1" || wanted == "RATON2") {
        // The mouse picture is put again before every fill, so the paint of
        // the other button never stays behind.
        const Point fill = wanted == "RATON1" ? kLeftMouseButtonFill : kRightMouseButtonFill;
        // The drawing is bracketed by off and on, so the pointer is switched on afterwards even if
        // it was off before the call.
        switchPointer(g, "off");
        putIndicator(g, g.s.mouseIcon);
        g.m.floodFill(fill.x, fill.y, kButtonPaint, kIconBorder);
        switchPointer(g, "on");
    } else if (wanted == "RELOJ") {
        switchPointer(g, "off");
        putIndicator(g, g.s.clockIcon);
        switchPointer(g, "on");
    } else {
        return;
    }
    // Reached only after a drawing, so an unknown word leaves both the icon and the remembered
    // name alone.
    g.s.indicatorName = wanted;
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
