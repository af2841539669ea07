// The mouse pointer around the driver, and the indicator icon beside the
// status line.
#pragma once

#include <string_view>

#include "state/game.h"

namespace zk {

void pollMouse(Game& g);
// "ON" in any case shows the pointer; any other word hides it.
void switchPointer(Game& g, std::string_view word);
void limitPointer(Game& g, double xFrom, double xTo, double yFrom, double yTo);
// The pointer held inside the rectangle, its edges included.
void limitPointer(Game& g, const Rect& area);
void placePointer(Game& g, double x, double y);
// "RATON1", "RATON2" or "RELOJ" in any case; redrawn only when it changes.
void setIndicator(Game& g, std::string_view name);

// Polls until the button mask is 0 / is not 0.
void waitForRelease(Game& g);
void waitForPress(Game& g);

}  // namespace zk
