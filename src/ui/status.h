// The status line, questions on it, and the clock of the ten-second idle
// timer.
#pragma once

#include <string>
#include <string_view>

#include "state/game.h"

namespace zk {

void showStatus(Game& g, std::string_view cp850);
void showQuestion(Game& g, int q);
// The time of day ten seconds from now, "hh:mm:ss".
std::string timeInTenSeconds(Game& g);
std::string twoDigits(std::string_view number);

}  // namespace zk
