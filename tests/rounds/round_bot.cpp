/*
 * Plays rounds one step per call: operator() reads the status line and the indicator, picks the
 * matching step, and that step answers with script text through say. A call that says nothing ends
 * the script. round_, turn_ and guess_ carry the place in the plan from call to call. The player's
 * turn and the answer phase first run checkBoards, which rebuilds both boards from roundsOf and
 * the character answers and compares them with the game's own.
 */
#include "rounds/round_bot.h"

#include <gtest/gtest.h>

#include <numeric>

#include "characters/characters.h"
#include "machine/cp850.h"

namespace zk::test {

namespace {

constexpr Point kAside{600, 300};
constexpr const char* kPause = "wait 0.5\n";

int answer(const Game& g, int q, int character) {
    return answerQuestion(g, q, character).value();
}

// Sums over the skill levels, since a round is counted under the level it was played at; element 0
// is left out.
int roundsFinished(const GameState& s) {
    return std::accumulate(s.roundsPlayed.begin() + 1, s.roundsPlayed.end(), 0);
}

// Cycles through both letters for each answer in both cases, so a run of answers tries them all.
// With answer 0 and n = 5, 5 % 4 = 1 gives "key M".
std::string keyFor(int answer, int n) {
    static const char* const yes[] = {"s", "H", "S", "h"};
    static const char* const no[] = {"n", "M", "N", "m"};
    return std::string("key ") + (answer == 1 ? yes : no)[n % 4] + "\n";
}

}  // namespace

// Splits the history at the choosing prompt, which is not itself stored in a record's texts. Texts
// before the first prompt belong to no round and are dropped.
std::vector<RoundRecord> roundsOf(const std::vector<std::string>& history) {
    std::vector<RoundRecord> rounds;
    std::string side;
    for (std::size_t i = 0; i < history.size(); ++i) {
        const std::string& text = history[i];
        if (text == "...ELIGE TU PERSONAJE...") {
            // A prompt repeated before anyone has had a turn reuses the open record, so it does
            // not count as another round.
            if (rounds.empty() || !rounds.back().firstSide.empty()) rounds.emplace_back();
            continue;
        }
        if (rounds.empty()) continue;
        RoundRecord& round = rounds.back();
        round.texts.push_back(text);
        if (text == "...TE TOCA A TI...")
            side = "J";
        else if (text == "...ME TOCA A MI...")
            side = "O";
        else
            continue;
        if (round.firstSide.empty()) round.firstSide = side;
        // A turn's question follows its first line; the answer, when the
        // screen shows it, comes next.
        if (i + 1 >= history.size()) continue;
        const std::string& next = history[i + 1];
        const std::string after = i + 2 < history.size() ? history[i + 2] : "";
        const auto q = questionOfText(next);
        // A question can start with the same words, as "¿ ES UN HOMBRE O UNA MUJER ?" does, so
        // only a text that is no known question counts as a name. The lengths are in bytes: the
        // prefix takes 6 and the whole frame 8 in UTF-8, so a text of 12 bytes yields a name of 4.
        if (side == "O" && !q && next.rfind("¿ ES ", 0) == 0)
            round.computerTried.push_back(next.substr(std::string("¿ ES ").size(),
                                                      next.size() - std::string("¿ ES  ?").size()));
        if (!q) continue;
        const auto shown = answerOfText(after);
        if (side == "O")
            round.computerAsked.emplace_back(*q, shown.value_or(-1));
        else if (shown)
            round.playerAsked.emplace_back(*q, *shown);
    }
    return rounds;
}

void RoundBot::operator()(LivePlayer& p) {
    const std::string status = p.status();
    const Indicator indicator = p.game.s.indicatorName;
    // In milliseconds. Returning without a word ends the script, so a game that is stuck cannot
    // keep the test running.
    if (p.nowMs() > 3'600'000) {
        ADD_FAILURE() << "the rounds take more than an hour; status \"" << status << "\"";
        return;
    }
    if (status == "...ELIGE TU PERSONAJE...") {
        // Checked only at the choosing prompt, so a plan of one round leaves a second, unplayed
        // record in the history.
        if (roundsFinished(p.game.s) >= plan_.rounds) return;  // enough: the script ends
        choose(p);
    } else if (status == "...TE TOCA A TI...") {
        playerTurn(p);
    } else if (indicator == Indicator::rightButton && answerOfText(status)) {
        answerPhase(p);
    } else if (status == "...INDICA CUAL ES MI PERSONAJE...") {
        p.say(click(Layout::portrait(guess_)) + kPause);
    } else if (isAnswerPrompt(status) && indicator == Indicator::leftButton) {
        answerPrompt(p);
    } else {
        const std::string named =
            "¿ " + utf8FromCp850(trimmedName(p.game.s.characterTable[guess_])) + " ?";
        // The naming text can stay up over several calls; clearing guess_ makes the portrait be
        // noted once. The value stored is 1 when it is face up.
        if (guess_ != 0 && status == named) {
            guessedWasFaceUp.push_back(p.game.s.shownFolded[guess_] == 0);
            guess_ = 0;
        }
        p.say(kPause);
    }
}

void RoundBot::choose(LivePlayer& p) {
    ++round_;
    turn_ = 0;
    if (round_ == 1) {
        // Level 3 is button 109. Level 1 is already selected after start-up, and clicking the
        // selected level again would be refused.
        if (plan_.level != 1) p.say(click(p.layout.button(106 + plan_.level)) + kPause);
        for (const int id : plan_.switchesOn) p.say(click(p.layout.button(id)) + kPause);
    }
    if (const auto change = plan_.startOptionAtRound.find(round_);
        change != plan_.startOptionAtRound.end()) {
        p.say("move " + where(kAside) + "\npress both\nwait 0.2\nrelease\nwait 0.2\n" +
              click(p.layout.startOption(change->second)) + "wait 0.2\n" +
              click(p.layout.startOption(44)) + kPause);
    }
    // With random choice on the game picks by itself and no portrait is clicked. The click comes
    // last because it ends the choosing.
    if (p.game.s.autoChooseFlag() == 0) p.say(click(Layout::portrait(plan_.character(p.game))));
    p.say(kPause);
}

void RoundBot::playerTurn(LivePlayer& p) {
    ++turn_;
    checkBoards(p);
    // turn_ starts at 1 in each round, so a guessOnTurn of 0 never matches. guess_ is kept for the
    // later call that clicks the portrait.
    if (turn_ == plan_.guessOnTurn) {
        guess_ = plan_.guess(p.game);
        p.say(click(p.layout.button(137)) + kPause);
        return;
    }
    // Asks the first question not yet asked, in number order: question 1 has flag 15 and button
    // 115.
    for (int q = 1; q <= kQuestions; ++q) {
        if (p.game.s.buttonFlag[static_cast<std::size_t>(q + 14)] != 0) continue;
        p.say(click(p.layout.button(114 + q)) + kPause);
        return;
    }
    ADD_FAILURE() << "no question left to ask";
}

void RoundBot::answerPhase(LivePlayer& p) {
    checkBoards(p);
    const GameState& s = p.game.s;
    // Under automatic folding a portrait click is refused, so folding by hand is tried only with
    // it off. The break leaves the other ruled-out portraits for later turns.
    if (plan_.foldByHand && s.autoFoldFlag() == 0) {
        for (int i = 1; i <= kCharacters; ++i) {
            if (s.ruledOut[i] == 1 && s.shownFolded[i] == 0) {
                p.say(click(Layout::portrait(i)) + "wait 0.2\n");
                break;
            }
        }
    }
    p.say(click(kEndOfTurnMiddle) + kPause);
}

void RoundBot::answerPrompt(LivePlayer& p) {
    const std::vector<std::string> history = p.statusHistory();
    std::optional<int> q;
    // The status line now shows the prompt, so the question is looked up backwards from the newest
    // text.
    for (auto text = history.rbegin(); text != history.rend() && !q; ++text)
        q = questionOfText(*text);
    ASSERT_TRUE(q) << "a prompt without a question";
    const int truth = answer(p.game, *q, p.game.s.playerSecret);
    if (plan_.answerByKey)
        p.say(keyFor(truth, answers_));
    else
        p.say(click(truth == 1 ? kYesHalf : kNoHalf));
    ++answers_;
    p.say(kPause);
}

// Both boards follow the answers shown so far in this round, exactly.
void RoundBot::checkBoards(const LivePlayer& p) {
    const Game& g = p.game;
    const GameState& s = g.s;
    const std::vector<RoundRecord> rounds = roundsOf(p.statusHistory());
    ASSERT_FALSE(rounds.empty());
    const RoundRecord& round = rounds.back();
    ++rulingChecks;
    // One entry per round, rewritten on each check. A round that ended without a check keeps zeros
    // once a later round is checked.
    secrets.resize(static_cast<std::size_t>(round_));
    secrets.back() = {s.playerSecret, s.computerSecret};
    for (const auto& [q, shown] : round.playerAsked)
        EXPECT_EQ(shown, answer(g, q, s.computerSecret)) << "the answer to question " << q;
    int candidates = 0;
    for (int i = 1; i <= kCharacters; ++i) {
        bool ruledOut = false, computerRuledOut = false;
        for (const auto& [q, shown] : round.playerAsked) ruledOut |= answer(g, q, i) != shown;
        // Compares with the true answer, because the shown one is -1 when the player was asked for
        // it.
        for (const auto& [q, shown] : round.computerAsked)
            computerRuledOut |= answer(g, q, i) != answer(g, q, s.playerSecret);
        const std::string name = utf8FromCp850(trimmedName(s.characterTable[i], true));
        // A name tried and found wrong is ruled out as well; the right one stays in.
        for (const std::string& tried : round.computerTried)
            computerRuledOut |= tried == name && i != s.playerSecret;
        EXPECT_EQ(s.ruledOut[i], ruledOut ? 1 : 0) << "character " << i;
        EXPECT_EQ(s.computerRuledOut[i], computerRuledOut ? 1 : 0) << "character " << i;
        if (s.autoFoldFlag() == 1) {
            EXPECT_EQ(s.shownFolded[i], s.ruledOut[i]) << "character " << i;
        }
        if (!computerRuledOut) ++candidates;
    }
    // Every question still open to the computer tells its candidates apart.
    for (int q = 1; q <= kQuestions && candidates > 1; ++q) {
        if (s.computerAsked[q] != 0) continue;
        int yes = 0;
        for (int i = 1; i <= kCharacters; ++i)
            if (s.computerRuledOut[i] == 0) yes += answer(g, q, i);
        // With 6 candidates, 0 or 6 yes answers would tell the computer nothing; 1 to 5 pass.
        EXPECT_TRUE(yes != 0 && yes != candidates) << "question " << q << " is still open";
    }
}

}  // namespace zk::test
