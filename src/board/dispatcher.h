// What a click on a main-screen button does.
#pragma once

#include "game/game.h"

namespace zk {

void dispatchButton(Game& g, int id);

}  // namespace zk
