// The program's entry and spine: start-up once, then rounds for ever.
#pragma once

#include <string>

#include "state/game.h"

namespace zk {

[[noreturn]] void mainProgram(Machine& machine);
// Everything mainProgram prepares once before the first round.
void startUp(Game& g);
std::string buildDataDir(Game& g);
void checkMouseDriver(Game& g);
void playRound(Game& g);

}  // namespace zk
