// What each question button shows: its attribute drawn as a little
// picture (a man and a woman, a head of each hair colour, an eye of each
// colour, glasses, a moustache ...), readable at the game's own size.
#pragma once

#include "machine/screen.h"
#include "studio/layout.h"

namespace zk::studio {

inline constexpr int kPictogramSize = 24;

// The pictogram of question 1..21 with its top-left at (x, y), drawn over
// whatever is there.
void paintPictogram(Screen& screen, int x, int y, int question);

}  // namespace zk::studio
