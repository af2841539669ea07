// Tunes, the refusal sound, the sound settings, the help pages and the
// closing sequence.
#pragma once

#include <string_view>

#include "state/game.h"

namespace zk {

void playTuneFile(Game& g, std::string_view name);
void playRefusal(Game& g);
void soundSettingsPanel(Game& g);
void showHelpPage1(Game& g);
void showHelpPage2(Game& g);
void showHelpPage3(Game& g);
void showHelpPage4(Game& g);
[[noreturn]] void closingSequence(Game& g);
void singAlong(Game& g);

}  // namespace zk
