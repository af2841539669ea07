// The main screen: the board of 28 faces on their cards, the card slot
// with a face-down card, the status line and the end-of-turn strip, the
// indicator's place and the 37 buttons.
#pragma once

#include <vector>

#include "machine/screen.h"
#include "studio/characters.h"
#include "studio/layout.h"

namespace zk::studio {

// The whole screen; with `singing` every face has its mouth open, as the
// singing strips show them.
void paintMainScreen(Screen& screen, const std::vector<Character>& characters, bool singing);

// A face-down card, as big as a board card, with its top-left at (x, y).
void paintCardBack(Screen& screen, int x, int y);
// The card's back alone, filling the rectangle; the computer's board
// marks a character it has ruled out with a small one.
void paintFaceDown(Screen& screen, const Rect& field);

}  // namespace zk::studio
