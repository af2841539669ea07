// What the interface loads once the main screen is on display.
#pragma once

#include "game/game.h"

namespace zk {

// The files of the main screen's button rectangles and of the panels'
// option rectangles, by their bare names.
inline constexpr const char* kButtonTableFile = "corboton.dat";
inline constexpr const char* kDialogTableFile = "corcdlg.dat";

void loadInterfaceResources(Game& g);

}  // namespace zk
