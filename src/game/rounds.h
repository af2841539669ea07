// A round: the secrets, the two kinds of turn, the guesses and the end.
#pragma once

#include "game/game.h"

namespace zk {

void chooseSecrets(Game& g);
void playerTurn(Game& g);
void computerTurn(Game& g);
// The question the computer asks this turn, 0 when none is left that tells
// its candidates apart.
int chooseComputerQuestion(Game& g);
int answerComputerQuestion(Game& g, int q);
void playerGuess(Game& g);
void computerGuess(Game& g);
// With no question left to tell its candidates apart, the computer names one
// of them outright.
void computerTriesCandidate(Game& g);
void endRound(Game& g);

}  // namespace zk
