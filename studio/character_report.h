// How well a set of characters plays: the computer at level 6 always asks
// the question whose less helpful answer rules out the most candidates, and
// a good set lets it single out any secret in few questions.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "studio/characters.h"

namespace zk::studio {

struct PickStatistics {
    int runs = 0;                 // secrets times seeds
    int unresolvedRuns = 0;       // ran out of questions with several candidates left
    double averageQuestions = 0;  // over the runs that singled the secret out
    int worstQuestions = 0;
    // Characters (numbered from 1) that answer every question alike.
    std::vector<std::pair<int, int>> twins;
};

// Plays the computer's considered pick against every character as the
// secret, once for each of `seeds` fixed seeds of the coin that breaks ties.
PickStatistics consideredPickStatistics(const std::vector<Character>& characters, int seeds);

// The same as a few lines of text for the studio's log.
std::string characterReport(const std::vector<Character>& characters, int seeds);

}  // namespace zk::studio
