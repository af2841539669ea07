// The computer's choice of question over many seeded turns: the share of
// considered picks per level, the tie rule, the uniform random pick.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "characters/characters.h"
#include "game/rounds.h"
#include "support/rig.h"

namespace zk::test {
namespace {

class ComputerChoice : public ::testing::Test {
protected:
    ComputerChoice() {
        loadCharacterTable(g);
        g.m.seedRandom(4242);
    }

    // The smaller of the two groups question q splits the candidates into.
    int score(int q) const {
        int yes = 0, total = 0;
        for (int c = 1; c <= kCharacters; ++c) {
            if (g.s.computerRuledOut[c] != 0) continue;
            ++total;
            yes += answerQuestion(g, q, c).value();
        }
        return std::min(yes, total - yes);
    }

    int bestScore() const {
        int best = 0;
        for (int q = 1; q <= kQuestions; ++q)
            if (g.s.computerAsked[q] == 0) best = std::max(best, score(q));
        return best;
    }

    std::map<int, int> draws(int level, int times) {
        g.s.skillLevel = level;
        std::map<int, int> counts;
        for (int i = 0; i < times; ++i) ++counts[chooseComputerQuestion(g)];
        return counts;
    }

    // Leaves open only the questions of `open`.
    void openOnly(std::initializer_list<int> open) {
        g.s.computerAsked.fill(1);
        for (const int q : open) g.s.computerAsked[q] = 0;
    }

    Rig rig;
    Game& g = rig.game;
};

TEST_F(ComputerChoice, LevelSixAlwaysTakesAQuestionOfTheHighestScore) {
    // Boards: everyone a candidate; every third character ruled out; two left.
    for (int board = 0; board < 3; ++board) {
        g.s.computerRuledOut.fill(0);
        g.s.computerAsked.fill(0);
        for (int c = 1; c <= kCharacters; ++c) {
            if (board == 1 && c % 3 == 0) g.s.computerRuledOut[c] = 1;
            if (board == 2 && c > 2) g.s.computerRuledOut[c] = 1;
        }
        const int best = bestScore();
        ASSERT_GT(best, 0);
        for (const auto& [q, times] : draws(6, 2000)) {
            ASSERT_TRUE(q >= 1 && q <= kQuestions);
            EXPECT_EQ(score(q), best) << "board " << board << ", question " << q;
        }
    }
}

TEST_F(ComputerChoice, LevelOneDrawsUniformlyAmongTheQuestionsLeft) {
    g.s.computerAsked.fill(0);
    for (const int asked : {1, 4, 9, 13, 20}) g.s.computerAsked[asked] = 1;
    const int open = kQuestions - 5, times = 16000, expected = times / open;
    const auto counts = draws(1, times);
    EXPECT_EQ(static_cast<int>(counts.size()), open);
    for (const auto& [q, count] : counts) {
        EXPECT_EQ(g.s.computerAsked[q], 0) << "question " << q << " was not open";
        EXPECT_NEAR(count, expected, 130) << "question " << q;  // about four standard deviations
    }
}

TEST_F(ComputerChoice, LevelLTakesTheConsideredQuestionWithProbabilityLMinusOneFifths) {
    // Keep one question of the top score open, so that a random pick hits it
    // one time in n and a considered pick every time.
    g.s.computerAsked.fill(0);
    const int best = bestScore();
    int top = 0;
    for (int q = 1; q <= kQuestions; ++q) {
        if (score(q) != best) continue;
        if (top == 0)
            top = q;
        else
            g.s.computerAsked[q] = 1;
    }
    const int n =
        static_cast<int>(std::count(g.s.computerAsked.begin() + 1, g.s.computerAsked.end(), 0));
    const int times = 12000;
    for (int level = 1; level <= 6; ++level) {
        const double hits = draws(level, times)[top] / static_cast<double>(times);
        const double considered = (hits - 1.0 / n) / (1.0 - 1.0 / n);
        EXPECT_NEAR(considered, (level - 1) / 5.0, 0.025) << "level " << level;
    }
}

TEST_F(ComputerChoice, EachLaterTieReplacesTheChoiceOnACoin) {
    // With every candidate in play, find three questions of equal score.
    std::map<int, std::vector<int>> byScore;
    for (int q = 1; q <= kQuestions; ++q) byScore[score(q)].push_back(q);
    const auto tie = std::find_if(byScore.begin(), byScore.end(),
                                  [](const auto& group) { return group.second.size() >= 3; });
    ASSERT_NE(tie, byScore.end());
    const std::vector<int>& q = tie->second;
    openOnly({q[0], q[1], q[2]});
    const int times = 16000;
    const auto counts = draws(6, times);
    EXPECT_NEAR(counts.at(q[0]) / double(times), 0.25, 0.02);
    EXPECT_NEAR(counts.at(q[1]) / double(times), 0.25, 0.02);
    EXPECT_NEAR(counts.at(q[2]) / double(times), 0.5, 0.02);
    // Which one, from the generator's values: the level's draw, then a coin
    // c = floor(u * 2) for each later tie, c = 0 taking the later question.
    const auto coin = [&] { return static_cast<int>(std::floor(g.m.randomUnit() * 2)); };
    std::set<int> outcomes;
    for (const double seed : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
        g.m.seedRandom(seed);
        g.m.randomUnit();
        const int second = coin(), third = coin();
        const int expected = third == 0 ? q[2] : second == 0 ? q[1] : q[0];
        g.m.seedRandom(seed);
        EXPECT_EQ(chooseComputerQuestion(g), expected) << "seed " << seed;
        outcomes.insert(expected);
    }
    EXPECT_EQ(outcomes.size(), 3u) << "the seeds lead to each of the three";
}

TEST_F(ComputerChoice, NoQuestionLeftGivesNone) {
    for (const int level : {1, 6}) {
        openOnly({});
        EXPECT_EQ(draws(level, 50), (std::map<int, int>{{0, 50}})) << "level " << level;
    }
}

}  // namespace
}  // namespace zk::test
