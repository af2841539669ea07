// The 28 characters, read once from GENTE.DAT, and the 21 questions both
// sides ask about them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "state/game.h"

namespace zk {

// Fills characterTable from dataDir + "GENTE.DAT": 13 items a character.
void loadCharacterTable(Game& g);

// The question's text as the status line shows it, "" outside 1..21.
std::string_view questionText(int q);

// 1 for yes, 0 for no: the field the question tests equals its value, byte
// for byte, padding included. Outside 1..21 there is no answer at all.
std::optional<int> answerQuestion(const Game& g, int q, int c);

// A name without its trailing blanks (and, with leading, its leading ones).
std::string trimmedName(const CharacterRecord& record, bool leading = false);

}  // namespace zk
