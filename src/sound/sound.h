// Tunes, the refusal sound, the sound settings and the closing sequence.
#pragma once

#include <string_view>

#include "state/game.h"

namespace zk {

void playTuneFile(Game& g, std::string_view name);
void playRefusal(Game& g);
void soundSettingsPanel(Game& g);
[[noreturn]] void closingSequence(Game& g);
void singAlong(Game& g);

}  // namespace zk
