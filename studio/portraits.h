// The faces of the 28 characters, painted from their attributes.
#pragma once

#include "platform/screen.h"
#include "studio/characters.h"

namespace zk::studio {

inline constexpr int kPortraitWidth = 67;
inline constexpr int kPortraitHeight = 92;

// Paints the portrait of character `number` (1..28) with its top-left at
// (x, y); with `singing` the same face with its mouth open.
void paintPortrait(Screen& screen, int x, int y, const Character& character, int number,
                   bool singing);

}  // namespace zk::studio
