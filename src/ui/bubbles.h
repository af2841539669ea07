// Idle chatter: a face on the board says a phrase in a speech bubble.
#pragma once

#include <string_view>

#include "state/game.h"

namespace zk {

void showSpeechBubble(Game& g);
void printBubbleText(Game& g, std::string_view text, int column, int row, int colour);
void idleChatter(Game& g);
// Takes the last bubble away while no portrait was turned under it.
void clearSpeechBubble(Game& g);

}  // namespace zk
