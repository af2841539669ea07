// Whole rounds through the headless host, to each of their three ends, and
// rounds that follow one another under each who-starts option.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "characters/characters.h"
#include "game/main_program.h"
#include "machine/cp850.h"
#include "machine/random.h"
#include "rounds/round_bot.h"

namespace zk::test {
namespace {

int answer(const Game& g, int q, int c) {
    return answerQuestion(g, q, c).value();
}

std::string nameOf(const Game& g, int c, bool leading = false) {
    return utf8FromCp850(trimmedName(g.s.characterTable[c], leading));
}

bool shows(const RoundRecord& round, const std::string& text) {
    return std::find(round.texts.begin(), round.texts.end(), text) != round.texts.end();
}

// A character that no two answers single out, so the computer cannot name
// it within its first two questions.
int characterHardToSingleOut(const Game& g) {
    const auto alikeOn = [&](int c, int q1, int q2) {
        int alike = 0;
        for (int i = 1; i <= kCharacters; ++i)
            alike += answer(g, q1, i) == answer(g, q1, c) && answer(g, q2, i) == answer(g, q2, c);
        return alike;
    };
    for (int c = 1; c <= kCharacters; ++c) {
        bool hidden = true;
        for (int q1 = 1; q1 <= kQuestions && hidden; ++q1)
            for (int q2 = q1; q2 <= kQuestions && hidden; ++q2) hidden = alikeOn(c, q1, q2) >= 2;
        if (hidden) return c;
    }
    ADD_FAILURE() << "every character can be singled out by two answers";
    return 1;
}

// The computer's named attempt after a guess is one of its candidates, and
// the message after it says whether it was right.
void expectComputerAttempt(const Game& g, const RoundRecord& round, int playerSecret) {
    const auto at =
        std::find(round.texts.begin(), round.texts.end(), "DEJAME INTENTAR ADIVINAR EL TUYO");
    ASSERT_EQ(round.texts.end() - at, 3) << "the attempt and its outcome end the round";
    const std::string tried = at[1];
    int named = 0;
    for (int c = 1; c <= kCharacters; ++c)
        if (tried == "¿ ES " + nameOf(g, c, true) + " ?") named = c;
    ASSERT_NE(named, 0) << tried;
    for (const auto& [q, shown] : round.computerAsked)
        EXPECT_EQ(answer(g, q, named), answer(g, q, playerSecret)) << "a candidate";
    EXPECT_EQ(at[2], named == playerSecret ? "¡ SI ! ¡ HE ACERTADO !" : "¡ OH ! ¡ VAYA ! FALLE...");
}

int theComputersCharacter(const Game& g) {
    return g.s.computerSecret;
}

TEST(WholeRound, ThePlayerWinsByGuessing) {
    LivePlayer p;
    RoundPlan plan;
    plan.switchesOn = {101, 102};
    plan.character = characterHardToSingleOut;
    plan.guessOnTurn = 2;
    plan.guess = theComputersCharacter;
    RoundBot bot(plan);
    EXPECT_EQ(p.run(LivePlayer::rounds, std::ref(bot), 40), 0);
    const Game& g = p.game;
    const auto rounds = roundsOf(p.statusHistory());
    ASSERT_EQ(rounds.size(), 2u) << "the round and the start of the next";
    const RoundRecord& round = rounds[0];
    ASSERT_EQ(bot.secrets.size(), 1u);
    const auto [player, computer] = bot.secrets[0];
    EXPECT_EQ(round.firstSide, "J");
    ASSERT_EQ(round.playerAsked.size(), 1u);
    ASSERT_EQ(round.computerAsked.size(), 1u);
    // Automatic answers: the game shows the true answer for the player.
    for (const auto& [q, shown] : round.computerAsked) EXPECT_EQ(shown, answer(g, q, player));
    EXPECT_TRUE(shows(round, "¿ " + nameOf(g, computer) + " ?"));
    EXPECT_TRUE(shows(round, "¡ BRAVO !   ¡ TU GANAS !"));
    expectComputerAttempt(g, round, player);
    EXPECT_EQ(g.s.playerWins[1], 1);
    EXPECT_EQ(g.s.roundsPlayed[1], 1);
    EXPECT_GE(bot.rulingChecks, 3);
    // The next round begins on a clean board.
    EXPECT_EQ(std::count(g.s.shownFolded.begin(), g.s.shownFolded.end(), 1), 0);
    EXPECT_EQ(std::count(g.s.buttonFlag.begin() + 15, g.s.buttonFlag.begin() + 36, 1), 0);
}

TEST(WholeRound, ThePlayerGuessesWrongAndLoses) {
    LivePlayer p;
    RoundPlan plan;
    plan.character = characterHardToSingleOut;
    plan.guessOnTurn = 2;
    plan.guess = [](const Game& g) {
        // A portrait the player turned face down by hand.
        const auto folded = std::find(g.s.shownFolded.begin() + 1, g.s.shownFolded.end(), 1);
        return static_cast<int>(folded - g.s.shownFolded.begin());
    };
    plan.answerByKey = true;
    plan.foldByHand = true;
    RoundBot bot(plan);
    EXPECT_EQ(p.run(LivePlayer::rounds, std::ref(bot), 41), 0);
    const Game& g = p.game;
    const auto rounds = roundsOf(p.statusHistory());
    ASSERT_EQ(rounds.size(), 2u);
    const RoundRecord& round = rounds[0];
    ASSERT_EQ(bot.secrets.size(), 1u);
    const auto [player, computer] = bot.secrets[0];
    EXPECT_EQ(round.firstSide, "O");
    ASSERT_EQ(round.computerAsked.size(), 2u);
    for (const auto& [q, shown] : round.computerAsked) EXPECT_EQ(shown, -1) << "the player answers";
    EXPECT_EQ(bot.guessedWasFaceUp, std::vector<int>{1}) << "the guessed face is turned up";
    EXPECT_TRUE(shows(round, "¡ OOHH ! ¡ HAS FALLADO ! ERA " + nameOf(g, computer)));
    expectComputerAttempt(g, round, player);
    EXPECT_EQ(g.s.playerWins[1], 0);
    EXPECT_EQ(g.s.roundsPlayed[1], 1);
}

// Level 6 asks, every time, a question whose less helpful answer rules out
// the most of the candidates left.
void expectConsideredQuestions(const Game& g, const RoundRecord& round, int playerSecret) {
    std::vector<int> candidates;
    for (int c = 1; c <= kCharacters; ++c) candidates.push_back(c);
    for (const auto& asked : round.computerAsked) {
        const int q = asked.first;
        const auto score = [&](int question) {
            int yes = 0;
            for (const int c : candidates) yes += answer(g, question, c);
            return std::min<int>(yes, static_cast<int>(candidates.size()) - yes);
        };
        int best = 0;
        for (int other = 1; other <= kQuestions; ++other) best = std::max(best, score(other));
        EXPECT_EQ(score(q), best) << "question " << q;
        std::erase_if(candidates,
                      [&](int c) { return answer(g, q, c) != answer(g, q, playerSecret); });
    }
    EXPECT_EQ(candidates, std::vector<int>{playerSecret});
}

TEST(WholeRound, TheComputerNamesThePlayersCharacter) {
    LivePlayer p;
    RoundPlan plan;
    plan.level = 6;
    plan.character = [](const Game&) { return 9; };
    plan.answerByKey = false;
    RoundBot bot(plan);
    EXPECT_EQ(p.run(LivePlayer::rounds, std::ref(bot)), 0);
    const Game& g = p.game;
    const auto rounds = roundsOf(p.statusHistory());
    ASSERT_EQ(rounds.size(), 2u);
    const RoundRecord& round = rounds[0];
    ASSERT_EQ(bot.secrets.size(), 1u);
    const auto [player, computer] = bot.secrets[0];
    EXPECT_EQ(player, 9);
    expectConsideredQuestions(g, round, player);
    ASSERT_GE(round.texts.size(), 2u);
    EXPECT_EQ(round.texts.end()[-2], "¡ SEGURO QUE ES " + nameOf(g, 9) + " !");
    EXPECT_EQ(round.texts.end()[-1], "EL MIO ERA " + nameOf(g, computer));
    EXPECT_EQ(g.s.roundsPlayed[6], 1);
    EXPECT_EQ(g.s.playerWins[6], 0);
    EXPECT_GE(bot.rulingChecks, 2);
}

// Twins answer every question alike: once the questions that tell them
// from the rest are used up, the computer names one of them outright, and
// the round still ends.
TEST(WholeRound, TheComputerNamesOneOfTwinsItCannotTellApart) {
    TempDataDir data;
    std::filesystem::copy(gameDataDir(), data.path(), std::filesystem::copy_options::recursive);
    std::ifstream in(gameDataDir() / "GENTE.DAT", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_GE(lines.size(), 2u);
    lines[1] = lines[1].substr(0, lines[1].find(',')) + lines[0].substr(lines[0].find(','));
    std::string file;
    for (const std::string& line : lines) file += line + "\n";
    data.write("GENTE.DAT", file);

    LivePlayer p(data.path());
    RoundPlan plan;
    plan.level = 6;
    plan.switchesOn = {102};
    plan.character = [](const Game&) { return 2; };
    RoundBot bot(plan);
    EXPECT_EQ(p.run(LivePlayer::rounds, std::ref(bot), 41), 0);
    const Game& g = p.game;
    const auto rounds = roundsOf(p.statusHistory());
    ASSERT_EQ(rounds.size(), 2u);
    const RoundRecord& round = rounds[0];
    ASSERT_FALSE(round.computerTried.empty());
    for (const std::string& tried : round.computerTried)
        EXPECT_TRUE(tried == nameOf(g, 1, true) || tried == nameOf(g, 2, true)) << tried;
    EXPECT_EQ(round.texts.end()[-2], "¡ SEGURO QUE ES " + nameOf(g, 2) + " !");
    EXPECT_EQ(g.s.roundsPlayed[6], 1);
}

// When the computer begins and its first question leaves one candidate, the
// round ends without a turn for the player.
TEST(WholeRound, TheComputersFirstTurnCanEndTheRound) {
    LivePlayer p;
    bool said = false;
    const int status = p.run(
        [](Game& g) {
            // Two candidates left, and one question open that tells them apart.
            constexpr int kPlayer = 1;
            int other = 0, splitting = 0;
            for (int c = 2; c <= kCharacters && splitting == 0; ++c)
                for (int q = 1; q <= kQuestions && splitting == 0; ++q)
                    if (answer(g, q, c) != answer(g, q, kPlayer)) {
                        other = c;
                        splitting = q;
                    }
            g.s.computerRuledOut.fill(1);
            g.s.computerRuledOut[kPlayer] = g.s.computerRuledOut[other] = 0;
            g.s.computerAsked.fill(1);
            g.s.computerAsked[splitting] = 0;
            g.s.autoAnswerFlag() = 1;
            playRound(g);
        },
        [&](LivePlayer& live) {
            if (!std::exchange(said, true))
                live.say(click(Layout::portrait(1)) + "until \"EL MIO ERA\" 30\nwait 5\n");
        },
        41);
    EXPECT_EQ(status, -1) << "the round is over";
    const auto rounds = roundsOf(p.statusHistory());
    ASSERT_EQ(rounds.size(), 1u);
    EXPECT_EQ(rounds[0].firstSide, "O");
    EXPECT_FALSE(shows(rounds[0], "...TE TOCA A TI..."));
    EXPECT_EQ(rounds[0].texts.end()[-2], "¡ SEGURO QUE ES " + nameOf(p.game, 1) + " !");
    EXPECT_EQ(p.game.s.roundsPlayed[1], 1);
}

// Short rounds: the game answers for the player, who guesses right at once.
RoundPlan quickRounds(int rounds) {
    RoundPlan plan;
    plan.rounds = rounds;
    plan.switchesOn = {102};
    plan.guessOnTurn = 1;
    plan.guess = theComputersCharacter;
    return plan;
}

struct StartCase {
    int option;
    std::map<int, int> changes;
    int rounds;
    std::string expected;  // the first side of each round; "?" where a coin decides
};

std::string firstSides(const std::vector<RoundRecord>& rounds, int count) {
    std::string sides;
    for (int r = 0; r < count && r < static_cast<int>(rounds.size()); ++r)
        sides += rounds[r].firstSide;
    return sides;
}

TEST(RoundsInARow, EachWhoStartsOption) {
    const StartCase cases[] = {
        {40, {}, 3, "JJJ"},
        {41, {}, 3, "OOO"},
        {40, {{3, 42}}, 4, "JJOJ"},  // alternating goes on from the last starter, no coin
        {41, {{2, 42}}, 3, "OJO"},
    };
    for (const StartCase& c : cases) {
        LivePlayer p;
        RoundPlan plan = quickRounds(c.rounds);
        plan.startOptionAtRound = c.changes;
        RoundBot bot(plan);
        EXPECT_EQ(p.run(LivePlayer::rounds, std::ref(bot), c.option), 0);
        EXPECT_EQ(firstSides(roundsOf(p.statusHistory()), c.rounds), c.expected) << c.option;
        EXPECT_EQ(static_cast<char>(p.game.s.lastStarter), c.expected.back());
    }
}

// The first round's coin, from the generator seeded with the time of day as
// the game seeds it: the computer draws its character, then the coin r =
// floor(u * 2) + 1 is tossed, and r = 1 lets the computer begin.
std::string firstToss(double secondsOfDay) {
    Random random;
    random.seed(secondsOfDay);
    random.unit();
    const int r = static_cast<int>(std::floor(random.unit() * 2)) + 1;
    return r == 1 ? "O" : "J";
}

// The alternate option tosses a coin for the first round only; the random
// option tosses one every round. Different start times give different
// seeds.
TEST(RoundsInARow, CoinTosses) {
    std::set<std::string> firstOfAlternate;
    std::set<std::string> randomSequences;
    const struct {
        const char* time;
        double seconds;
    } starts[] = {{"08:00:00", 28800},
                  {"08:00:01", 28801},
                  {"08:00:02", 28802},
                  {"08:00:03", 28803},
                  {"08:00:04", 28804}};
    for (const auto& [time, seconds] : starts) {
        for (const int option : {42, 43}) {
            LivePlayer p(gameDataDir(), std::string("time ") + time + "\n");
            RoundBot bot(quickRounds(4));
            EXPECT_EQ(p.run(LivePlayer::rounds, std::ref(bot), option), 0);
            const std::string sides = firstSides(roundsOf(p.statusHistory()), 4);
            ASSERT_EQ(sides.size(), 4u);
            EXPECT_EQ(sides.substr(0, 1), firstToss(seconds)) << time << ", option " << option;
            if (option == 42) {
                firstOfAlternate.insert(sides.substr(0, 1));
                for (std::size_t r = 1; r < sides.size(); ++r)
                    EXPECT_NE(sides[r], sides[r - 1]) << sides;
            } else {
                randomSequences.insert(sides);
            }
        }
    }
    EXPECT_EQ(firstOfAlternate.size(), 2u) << "both sides win the first toss";
    EXPECT_GE(randomSequences.size(), 3u) << "the random option tosses every round";
}

}  // namespace
}  // namespace zk::test
