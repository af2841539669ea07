/*
 * Drives the four help pages with scripted clicks and checks which page each one asks for next. A
 * page routine leaves its answer in currentHelpPage, where 0 means leaving the help, and the
 * caller uses that number to pick the next routine. Page pictures with distinct patterns and the
 * trace of opened files show what was really displayed.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "panels/panels.h"
#include "support/layout.h"
#include "support/pictures.h"
#include "ui/pointer.h"

namespace zk {
namespace {

using test::Rig;

// Indexed by page number. Slot 0 stays empty because 0 is the answer for leaving, so callers must
// test for it before calling.
const std::array<std::function<void(Game&)>, 5> kPages = {nullptr, showHelpPage1, showHelpPage2,
                                                          showHelpPage3, showHelpPage4};

class HelpPages : public testing::Test {
protected:
    HelpPages() {
        // The file number is the page digit doubled, as in 11 * 3 = 33 for ayu33_1.GGP. The page
        // number also selects the pattern, so two pages cannot be mistaken for each other.
        for (int page = 1; page <= 4; ++page)
            data.write("imagenes/ayu" + std::to_string(11 * page) + "_1.GGP",
                       test::blockFile(test::patternBlock(271, 188, page)));
    }

    Rig& start(const std::string& script) {
        rig = std::make_unique<Rig>(script, data.path(), test::Frames::kept);
        test::prepareMainScreen(rig->game);
        return *rig;
    }

    // The page routine's answer after the clicks.
    int nextAfter(int page, const std::string& clicks) {
        Game& g = start("wait 0.1\n" + clicks + "\nwait 1\n").game;
        kPages[static_cast<std::size_t>(page)](g);
        return g.s.currentHelpPage;
    }

    // The pages shown, in order, as the help is walked from page 1 until a
    // page asks to leave.
    std::vector<std::string> walk(const std::string& clicks) {
        Game& g = start("wait 0.1\n" + clicks + "\nwait 1\n").game;
        // The page is set by hand once, and after that each routine chooses its successor. The
        // clicks must lead to 0 in the end, or the loop goes on asking for pages.
        for (g.s.currentHelpPage = 1; g.s.currentHelpPage != 0;)
            kPages[static_cast<std::size_t>(g.s.currentHelpPage)](g);
        std::vector<std::string> shown;
        // Keeps the five characters from "ayu" on, for example "ayu22". This needs every opened
        // file to be a help page, since substr throws if "ayu" is not found.
        for (const std::string& line : rig->traceLines("open"))
            shown.push_back(line.substr(line.find("ayu"), 5));
        return shown;
    }

    test::TempDataDir data;
    std::unique_ptr<Rig> rig;
};

struct PageClick {
    int page;
    const char* clicks;
    int next;
};

class HelpPageClicks : public HelpPages, public testing::WithParamInterface<PageClick> {};

TEST_P(HelpPageClicks, EachButtonLeadsToItsPage) {
    const PageClick& c = GetParam();
    EXPECT_EQ(nextAfter(c.page, c.clicks), c.next);
}

// Many clicks lie on the rims of the buttons: (360, 261) and (385, 286) for back, (413, 286) and
// (388, 261) for forward. The last case tries the gap at x = 387, the columns 414 and 359 and the
// row 260, all just outside; the final click then proves that the page was still waiting.
INSTANTIATE_TEST_SUITE_P(
    Buttons, HelpPageClicks,
    testing::Values(
        PageClick{1, "click 400 270", 2},
        // Page 1 has no back button: the click there is ignored.
        PageClick{1, "click 370 270\nclick 400 270", 2}, PageClick{2, "click 370 270", 1},
        PageClick{2, "click 400 270", 3}, PageClick{3, "click 360 261", 2},
        PageClick{3, "click 413 286", 4}, PageClick{4, "click 388 261 right", 0},
        PageClick{4, "click 385 286", 3},
        // Just beside the buttons nothing happens.
        PageClick{2, "click 387 270\nclick 414 270\nclick 359 270\nclick 400 260\nclick 400 270",
                  3}));

TEST_F(HelpPages, ForwardToTheEndAndBackOnTheWay) {
    EXPECT_EQ(walk("click 400 270\nclick 400 270\nclick 400 270\nclick 400 270"),
              (std::vector<std::string>{"ayu11", "ayu22", "ayu33", "ayu44"}));
    const std::string forward = "click 400 270\n", back = "click 370 270\n";
    // The ten clicks visit 1, 2, 1, 2, 3, 2, 3, 4, 3, 4, and the last one leaves. Returning to a
    // page opens its file again, so repeats appear in the list.
    EXPECT_EQ(walk(forward + back + forward + forward + back + forward + forward + back + forward +
                   forward),
              (std::vector<std::string>{"ayu11", "ayu22", "ayu11", "ayu22", "ayu33", "ayu22",
                                        "ayu33", "ayu44", "ayu33", "ayu44"}));
}

TEST_F(HelpPages, ThePageIsDrawnInItsPlace) {
    Game& g = start("wait 0.1\nwait 0.2\nclick 400 270\nwait 1\n").game;
    showHelpPage3(g);
    EXPECT_TRUE(
        test::shows(rig->frameWhenDone("wait 0.2"), 150, 105, test::patternBlock(271, 188, 3)));
}

// The button still held from before must come up and go down again on the
// new page: here the press over "forward" is let go, and "back" is chosen.
TEST_F(HelpPages, AButtonHeldFromBeforeDoesNotActOnTheNewPage) {
    rig = std::make_unique<Rig>(
        "move 400 270\npress left\nwait 0.2\nrelease\nclick 370 270\nwait 1\n", data.path(),
        test::Frames::kept);
    test::prepareMainScreen(rig->game);
    // The wait lets the script reach the press, and the poll makes the game see the button as down
    // before the page opens. Were that press taken as a click on the new page, the answer would be
    // 3 instead of 1.
    rig->machine.waitSeconds(0.1);
    pollMouse(rig->game);
    showHelpPage2(rig->game);
    EXPECT_EQ(rig->game.s.currentHelpPage, 1);
}

}  // namespace
}  // namespace zk
