// A player for whole rounds: it picks its character, asks questions by
// their buttons, answers the computer truthfully (by key or by a click on
// the prompt), ends its turns and guesses when its plan says so. Each time
// its turn comes it checks both boards against the answers the screen has
// shown and the character file.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "support/live_player.h"

namespace zk::test {

struct RoundPlan {
    int rounds = 1;
    int level = 1;                // selected while the first character is picked
    std::vector<int> switchesOn;  // 101, 102, 103: switched on at the same time
    std::function<int(const Game&)> character = [](const Game&) { return 1; };
    int guessOnTurn = 0;  // the player's turn of each round with the guess; 0 never
    std::function<int(const Game&)> guess;
    bool answerByKey = true;  // otherwise by a click on the prompt's halves
    bool foldByHand = false;  // one ruled-out portrait a turn, while automatic folding is off
    std::map<int, int> startOptionAtRound;  // set with both buttons while choosing
};

// What the status line told of one round.
struct RoundRecord {
    std::string firstSide;                         // "J" or "O"
    std::vector<std::pair<int, int>> playerAsked;  // question, answer shown
    // Question, answer shown, or -1 when the player was asked for it.
    std::vector<std::pair<int, int>> computerAsked;
    std::vector<std::string> computerTried;  // names the computer asked about outright
    std::vector<std::string> texts;
};

std::vector<RoundRecord> roundsOf(const std::vector<std::string>& statusHistory);

class RoundBot {
public:
    explicit RoundBot(RoundPlan plan) : plan_(std::move(plan)) {}
    void operator()(LivePlayer& p);

    struct Secrets {
        int player = 0, computer = 0;
    };
    std::vector<Secrets> secrets;  // of each round, as the player's turns saw them
    int rulingChecks = 0;
    std::vector<int> guessedWasFaceUp;  // shownFolded of the guess, once the guess is named

private:
    void choose(LivePlayer& p);
    void playerTurn(LivePlayer& p);
    void answerPhase(LivePlayer& p);
    void answerPrompt(LivePlayer& p);
    void checkBoards(const LivePlayer& p);

    RoundPlan plan_;
    int round_ = 0;
    int turn_ = 0;
    int answers_ = 0;
    int guess_ = 0;
};

}  // namespace zk::test
