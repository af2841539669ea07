// A round: the secrets and the two kinds of turn.
#pragma once

#include "state/game.h"

namespace zk {

void chooseSecrets(Game& g);
void playerTurn(Game& g);
void computerTurn(Game& g);
// The question the computer asks this turn, 0 when none is left that tells
// its candidates apart.
int chooseComputerQuestion(Game& g);
int answerComputerQuestion(Game& g, int q);

}  // namespace zk
