// The guesses that end a round, and the clean board after them. The guess
// button and the first question panel start the player's guess, so the
// guesses stand beside the board rather than with the turns above it.
#pragma once

#include "state/game.h"

namespace zk {

void playerGuess(Game& g);
void computerGuess(Game& g);
// With no question left to tell its candidates apart, the computer names one
// of them outright.
void computerTriesCandidate(Game& g);
void endRound(Game& g);

}  // namespace zk
