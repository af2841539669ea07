// What the interface loads once the main screen is on display.
#pragma once

#include "state/game.h"

namespace zk {

void loadInterfaceResources(Game& g);

}  // namespace zk
