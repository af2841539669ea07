// The status line (row 2, columns 5 to 48), questions on it, and the clock
// of the ten-second idle timer.
#pragma once

#include <string>
#include <string_view>

#include "game/game.h"

namespace zk {

// The strip the status line stands in.
inline constexpr PictureArea kStatusStrip{25, 12, 391, 32};

void showStatus(Game& g, std::string_view cp850);
void showQuestion(Game& g, int q);
// The time of day ten seconds from now, "hh:mm:ss".
std::string timeInTenSeconds(Game& g);
std::string twoDigits(std::string_view number);

}  // namespace zk
