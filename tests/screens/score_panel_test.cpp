/*
 * Shows the score panel for chosen records of rounds played and won, and reads the numbers back
 * from the print trace. Row 16 holds the rounds played, row 17 the wins and row 19 the percentage,
 * with a column for each level and one for the totals. The panel call returns when the script
 * clicks its closing box, so a script without such a click would not get past it. The records are
 * also checked afterwards, because the panel can reset them.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "panels/panels.h"
#include "support/layout.h"
#include "support/pictures.h"

namespace zk {
namespace {

using test::Rig;

class ScorePanel : public testing::Test {
protected:
    ScorePanel() { data.write("imagenes/cua99_1.GGP", test::blockFile(panel)); }

    using Counts = std::array<int, kLevels + 1>;

    Rig& show(const Counts& played, const Counts& won,
              const std::string& script = "wait 0.1\nclick 420 180\nwait 1\n") {
        rig = std::make_unique<Rig>(script, data.path(), test::Frames::kept);
        Game& g = rig->game;
        test::prepareMainScreen(g);
        // Both records must be in place before the panel is called; slot 0 is left at zero by the
        // tests, as levels count from 1.
        g.s.roundsPlayed = played;
        g.s.playerWins = won;
        before = g.m.captureBlock(0, 0, 639, 479);
        scorePanel(g);
        return *rig;
    }

    // The number grid as printed: "row column" to "colour text".
    std::map<std::string, std::string> grid() const {
        std::map<std::string, std::string> cells;
        for (const std::string& line : rig->traceLines(" print ")) {
            std::istringstream words(test::withoutMs(line));
            std::string verb, row, column, colour;
            words >> verb >> row >> column >> colour;
            // The text is everything after the colour, its leading blank and quotes included, as
            // in 5 " 0 ". A second print at the same place replaces the first, so the map holds
            // what was printed there last.
            cells[row + " " + column] =
                colour + words.str().substr(static_cast<std::size_t>(words.tellg()));
        }
        return cells;
    }

    test::TempDataDir data;
    ImageBlock panel = test::patternBlock(360, 194, 3);
    ImageBlock before;
    std::unique_ptr<Rig> rig;
};

TEST_F(ScorePanel, WithNothingPlayedEveryNumberIsZero) {
    show({}, {});
    std::map<std::string, std::string> expected;
    for (int row : {16, 17, 19}) {
        // One-digit numbers start at column 4 * s + 21, so level 1 is at 25 and level 2 at 29. Odd
        // levels use colour 5 and even ones 7, and the totals at column 53 use 5.
        for (int s = 1; s <= kLevels; ++s)
            expected[std::to_string(row) + " " + std::to_string(4 * s + 21)] =
                (s % 2 == 1 ? "5" : "7") + std::string(" \" 0 \"");
        expected[std::to_string(row) + " 53"] = "5 \" 0 \"";
    }
    EXPECT_EQ(grid(), expected);
}

struct Shown {
    const char* where;  // "row column" where the print starts
    const char* print;  // "colour text"
};

// Lists only the cells of interest for a record; others are not compared.
struct ScoreCase {
    const char* name;
    std::array<int, kLevels + 1> played, won;
    std::vector<Shown> shown;
};

class ScoreCases : public ScorePanel, public testing::WithParamInterface<ScoreCase> {};

TEST_P(ScoreCases, NumbersEndInTheirColumnInTheColourOfTheirLevel) {
    const ScoreCase& c = GetParam();
    show(c.played, c.won);
    const auto cells = grid();
    for (const Shown& s : c.shown) {
        SCOPED_TRACE(s.where);
        ASSERT_TRUE(cells.contains(s.where));
        EXPECT_EQ(cells.at(s.where), s.print);
    }
}

// Numbers are aligned on the right, so each further digit moves the start one column left: at
// level 2, 5 starts at 29 and 60 at 28, and a total of 100 starts at 53 - 2 = 51. The total
// percentage comes from the summed rounds, (30 + 40) of 100 = 70, not from averaging 50 and 100.
// One win in three prints 33, and one in 999 prints 0.
INSTANTIATE_TEST_SUITE_P(
    Records, ScoreCases,
    testing::Values(
        ScoreCase{"ThreeOfFiveAtLevelTwo",
                  {0, 0, 5},
                  {0, 0, 3},
                  {{"16 29", R"(7 " 5 ")"},
                   {"17 29", R"(7 " 3 ")"},
                   {"19 28", R"(7 " 60 ")"},
                   {"16 53", R"(5 " 5 ")"},
                   {"17 53", R"(5 " 3 ")"},
                   {"19 52", R"(5 " 60 ")"}}},
        ScoreCase{"AHundredInAll",
                  {0, 60, 0, 0, 40},
                  {0, 30, 0, 0, 40},
                  {{"16 24", R"(5 " 60 ")"},
                   {"19 24", R"(5 " 50 ")"},
                   {"19 35", R"(7 " 100 ")"},
                   {"19 33", R"(5 " 0 ")"},
                   {"16 51", R"(5 " 100 ")"},
                   {"17 52", R"(5 " 70 ")"},
                   {"19 52", R"(5 " 70 ")"}}},
        ScoreCase{"AThirdIsThirtyThree",
                  {0, 0, 0, 0, 0, 3, 0},
                  {0, 0, 0, 0, 0, 1, 0},
                  {{"16 41", R"(5 " 3 ")"}, {"19 40", R"(5 " 33 ")"}, {"19 45", R"(7 " 0 ")"}}},
        ScoreCase{"NineHundredNinetyNineAreKept",
                  {0, 0, 0, 999},
                  {0, 0, 0, 1},
                  {{"16 31", R"(5 " 999 ")"}, {"19 33", R"(5 " 0 ")"}, {"16 51", R"(5 " 999 ")"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScorePanel, PastNineHundredNinetyNineTheRecordStartsAgain) {
    // The limit applies to the sum over the levels: 500 + 500 = 1000 is past it, though neither
    // level is. Both records are cleared before printing, so the panel already shows zeros.
    Rig& r = show({0, 500, 0, 0, 0, 0, 500}, {0, 200, 0, 0, 0, 0, 100});
    for (const auto& [where, print] : grid()) EXPECT_EQ(print.substr(1), R"( " 0 ")") << where;
    EXPECT_EQ(r.game.s.roundsPlayed, (Counts{}));
    EXPECT_EQ(r.game.s.playerWins, (Counts{}));
}

TEST_F(ScorePanel, ClosesOnlyOnItsBoxAndPutsTheScreenBack) {
    // The click at x = 403 is just left of the box and is ignored, while x = 404 with the right
    // button closes the panel.
    Rig& r = show({}, {},
                  "wait 0.1\nclick 300 300\nclick 403 180\nwait 0.3\n"
                  "click 404 167 right\nwait 1\n");
    const test::RecordedFrame& open = r.frameWhenDone("wait 0.3");
    // Numbers are printed over the panel, so just a strip of 16 pixel rows at its top is compared
    // with the picture.
    EXPECT_TRUE(test::shows(open, 102, 159, test::part(panel, 0, 0, 360, 16)));
    EXPECT_TRUE(test::shows(r.machine.screen(), 0, 0, before));
    // The text colour is left at that of the totals.
    r.machine.moveTextCursor(1, 1);
    r.machine.printText("x", false);
    EXPECT_EQ(test::withoutMs(r.traceLines(" print ").back()), "print 1 1 5 \"x\"");
}

}  // namespace
}  // namespace zk
