/*
 * Opens the panel of characters the computer has ruled out on a prepared main screen and compares
 * what is drawn with pieces of the panel picture. The call to the panel returns once scripted
 * input closes it, so its open state is read from a recorded frame and its after-effects from the
 * final screen and game state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "panels/panels.h"
#include "support/layout.h"
#include "support/pictures.h"

namespace zk {
namespace {

using test::part;
using test::Rig;

// The panel at (115, 100); the mark it carries at (403, 114)-(434, 158).
constexpr int kPanelX = 115, kPanelY = 100;

// The fixture takes a parameter for the marking test, but TEST_F uses it too. GetParam must not be
// called from there or from the shared helpers.
class ComputerBoard : public testing::TestWithParam<std::set<int>> {
protected:
    ComputerBoard() { data.write("imagenes/cua88_1.GGP", test::blockFile(panel)); }

    Rig& show(const std::set<int>& ruledOut, const std::string& script) {
        rig = std::make_unique<Rig>(script, data.path(), test::Frames::kept);
        Game& g = rig->game;
        test::prepareMainScreen(g);
        for (int i : ruledOut) g.s.computerRuledOut[i] = 1;
        // A plain filler that differs from the mark, so that the test can tell when the panel
        // replaces it.
        g.s.portraitSnapshot = test::solidBlock(67, 92, 12);
        before = g.m.captureBlock(0, 0, 639, 479);
        computerBoardPanel(g);
        return *rig;
    }

    test::TempDataDir data;
    ImageBlock panel = test::patternBlock(338, 219, 6);
    // Cut from the panel picture itself, so it depends on panel being declared first.
    ImageBlock mark = part(panel, 403 - kPanelX, 114 - kPanelY, 32, 45);
    ImageBlock before;
    std::unique_ptr<Rig> rig;
};

TEST_P(ComputerBoard, MarksEveryCharacterTheComputerHasRuledOut) {
    const std::set<int>& ruledOut = GetParam();
    Rig& r = show(ruledOut, "wait 0.1\nwait 0.2\nclick 420 280\nwait 1\n");
    const test::RecordedFrame& open = r.frameWhenDone("wait 0.2");
    for (int i = 1; i <= kCharacters; ++i) {
        SCOPED_TRACE(i);
        // Characters fill rows of seven, 35 pixels apart across and 48 down. Number 8 starts the
        // second row at (131, 162), and 28 lies at (341, 258).
        const int x = 131 + 35 * ((i - 1) % 7), y = 114 + 48 * ((i - 1) / 7);
        const ImageBlock unmarked = part(panel, x - kPanelX, y - kPanelY, 32, 45);
        EXPECT_TRUE(test::shows(open, x, y, ruledOut.contains(i) ? mark : unmarked));
    }
    // The mark took the portrait buffer's place.
    EXPECT_EQ(r.game.s.portraitSnapshot.bytes, mark.bytes);
    EXPECT_TRUE(test::shows(r.machine.screen(), 0, 0, before));
}

// Beyond the empty set, the cases take the first and last cell and both sides of row breaks, such
// as 7 and 8 or 21 and 22, where a slip in the division would show.
INSTANTIATE_TEST_SUITE_P(Rounds, ComputerBoard,
                         testing::Values(std::set<int>{}, std::set<int>{1, 28},
                                         std::set<int>{2, 7, 8, 15, 21, 22}));

TEST_F(ComputerBoard, ClosesOnlyOnItsBoxWithAnyButton) {
    Rig& r = show({},
                  "wait 0.1\nclick 300 200\nclick 400 280\nwait 0.3\n"
                  "move 439 305\npress both\nmove 200 200\nrelease\nwait 1\n");
    EXPECT_TRUE(test::shows(r.frameWhenDone("wait 0.3"), kPanelX, kPanelY, panel));
    EXPECT_TRUE(test::shows(r.machine.screen(), 0, 0, before));
}

}  // namespace
}  // namespace zk
