// Hit testing of portraits and buttons, and the pressed and raised looks of
// a button.
#pragma once

#include "state/game.h"

namespace zk {

// Sets hitId from MouseState: a portrait inside the board area, a button
// outside it, 0 for nothing.
void hitTest(Game& g);
// 1 when the pointer lies in the rectangle, borders included.
int pointInRect(const Game& g, int x1, int y1, int x2, int y2);
int pointInRect(const Game& g, const Rect& r);
void pressButton(Game& g, int entry, int dx, int dy);
void releaseButton(Game& g, int entry, int dx, int dy);
void drawPressedFrame(Game& g, int x1, int y1, int x2, int y2);
void drawRaisedFrame(Game& g, int x1, int y1, int x2, int y2);
// Pressed while the mouse button is held, raised again once it is let go.
void clickFrame(Game& g, const Rect& r);

}  // namespace zk
