// The player's board of 28 portraits and the card slot beside it.
#pragma once

#include "state/game.h"

namespace zk {

void togglePortrait(Game& g, int i);
void applyFolds(Game& g);
void snapshotPortrait(Game& g, int i);

}  // namespace zk
