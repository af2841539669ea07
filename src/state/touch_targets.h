// Where a click counts at each moment of the game, for a host that helps a
// finger onto the small targets of the 640x480 screen. The moment shows in
// what the machine shows: every panel holds the pointer inside itself, so
// the area the pointer is held in names the panel; on the whole screen
// stand the main screen's buttons and faces, or the sound panel, which
// holds the pointer nowhere and so must be seen on the screen.
#pragma once

#include <array>
#include <vector>

#include "state/layout.h"

namespace zk {

// The game's rectangle files as it reads them, entry 0 unused.
struct RectangleTables {
    std::array<Rect, kButtonEntries + 1> buttons{};
    std::array<Rect, kDialogEntries + 1> options{};
};

// The places where the game takes a left click at this moment, edges
// included, each as narrow as the game's own test: the pointer held in
// pointerArea, and the sound panel on the screen or not. None at a moment
// that takes no click where it lands.
std::vector<Rect> clickTargets(const Rect& pointerArea, bool soundPanelShown,
                               const RectangleTables& tables);

}  // namespace zk
