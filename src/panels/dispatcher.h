// What a click on a main-screen button does.
#pragma once

#include "state/game.h"

namespace zk {

void dispatchButton(Game& g, int id);

}  // namespace zk
