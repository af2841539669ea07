// Where a staff makes a poor game, said in a sentence each for the teacher
// who wrote it; the data directory is made all the same.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "studio/characters.h"

namespace zk::studio {

// Two people that answer all 21 questions alike (the game would have to
// guess between them), with the changes that would tell them apart; and
// every question that gets the same answer from everyone.
std::vector<std::string> staffWarnings(const std::vector<Character>& characters);

// The people (0 for the first) a warning names: each of two people who
// answer all 21 questions alike.
std::set<std::size_t> peopleWarnedAbout(const std::vector<Character>& characters);

}  // namespace zk::studio
