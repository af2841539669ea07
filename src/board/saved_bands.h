// The screen under a panel, saved in horizontal bands (each band's block
// fits the game's work buffers) and put back when the panel closes.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "state/game.h"

namespace zk {

class SavedBands {
public:
    // Captures the bands from left to right; the caller hides the pointer.
    SavedBands(Game& g, int left, int right, std::span<const Band> bands);
    // Puts every band back with Replace; the caller hides the pointer.
    void restore() const;

private:
    Game& g_;
    int left_;
    std::vector<Band> bands_;
    std::vector<ImageBlock> blocks_;
};

// A panel closes: the screen under it put back, then the pointer freed to
// the area given, with the pointer hidden meanwhile.
void closePanel(Game& g, const SavedBands& background, const Rect& pointerArea);

// A panel's close box: polls until a button is held with the pointer inside
// the box, whichever button, and shows it pressed until it is let go.
void clickCloseBox(Game& g, const Rect& box);

}  // namespace zk
