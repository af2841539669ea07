// The pop-up panels of the main screen.
#pragma once

#include "state/game.h"

namespace zk {

// Who opens the first question panel: the player in the player's turn, or
// the player answering a question of the computer.
enum class MenuMode : int { playersTurn = 1, answering = 2 };

// Question panels: each sets panelChoice when it closes.
void questionPanel1(Game& g, MenuMode mode);
void questionPanel2(Game& g);
void questionPanel3(Game& g);
void questionPanel4(Game& g);
void questionPanel5(Game& g);

void startingSidePanel(Game& g);
void characterViewer(Game& g);
void scorePanel(Game& g);
void computerBoardPanel(Game& g);

// The help pages: each sets currentHelpPage to the page wanted next, 0 to
// leave the help.
void showHelpPage1(Game& g);
void showHelpPage2(Game& g);
void showHelpPage3(Game& g);
void showHelpPage4(Game& g);

}  // namespace zk
