/*
 * Checks the game's pointer and the small indicator picture against a machine whose mouse follows
 * a script of moves, presses and waits. The pointer functions copy what the machine reports into
 * the game's mouse state, and the tests read it there after a poll. Visibility is a level: 0 shows
 * the pointer, each hide lowers it by one, and a reset leaves it at -1, so a mouse reset comes
 * before the levels are checked. The indicator tests use made-up pictures and judge by single
 * pixels whether something was drawn.
 */
#include "ui/pointer.h"

#include <gtest/gtest.h>

#include "support/pictures.h"
#include "support/rig.h"

namespace zk {
namespace {

using test::patternBlock;
using test::Rig;
using test::shows;

// Both buttons together read as 3, the sum of 1 for the left and 2 for the right. The script
// releases them after one second, so waitForRelease may not return before 1000 ms.
TEST(Pointer, PollCopiesPositionAndButtons) {
    Rig rig("move 100 200\npress both\nwait 1\nrelease\nwait 3600\n");
    rig.machine.mouseReset();
    pollMouse(rig.game);
    EXPECT_EQ(rig.game.s.mouse.x, 100);
    EXPECT_EQ(rig.game.s.mouse.y, 200);
    EXPECT_EQ(rig.game.s.mouse.buttons, 3);
    waitForRelease(rig.game);
    EXPECT_EQ(rig.game.s.mouse.buttons, 0);
    EXPECT_GE(rig.host.nowMs(), 1000);
}

TEST(Pointer, WaitForPressPollsUntilAButtonIsDown) {
    Rig rig("wait 2\npress right\nwait 3600\n");
    rig.machine.mouseReset();
    waitForPress(rig.game);
    EXPECT_EQ(rig.game.s.mouse.buttons, 2);
    EXPECT_GE(rig.host.nowMs(), 2000);
    // The upper bound keeps the polling fine: the press at 2000 ms must be noticed in under 10 ms.
    EXPECT_LT(rig.host.nowMs(), 2010);
}

TEST(Pointer, OnShowsAndOffHides) {
    // Both start from -1, so a single step up gives 0 and a single step down gives -2.
    const std::vector<std::pair<Pointer, int>> cases = {{Pointer::on, 0}, {Pointer::off, -2}};
    for (const auto& [state, level] : cases) {
        Rig rig;
        rig.machine.mouseReset();  // level -1: hidden
        switchPointer(rig.game, state);
        EXPECT_EQ(rig.machine.mouseLevel(), level) << (state == Pointer::on ? "on" : "off");
    }
}

// Hidden while the guard lives, shown again as it goes, however deep the
// hides already are.
TEST(Pointer, HiddenForAsLongAsTheGuardLives) {
    // The levels run 0, -1, -2, -1, 0. Each guard undoes only its own hide, so the inner one going
    // away must not show the pointer while the outer one lives.
    Rig rig;
    rig.machine.mouseReset();
    switchPointer(rig.game, Pointer::on);
    {
        const PointerHidden outer(rig.game);
        EXPECT_EQ(rig.machine.mouseLevel(), -1);
        {
            const PointerHidden inner(rig.game);
            EXPECT_EQ(rig.machine.mouseLevel(), -2);
        }
        EXPECT_EQ(rig.machine.mouseLevel(), -1);
    }
    EXPECT_EQ(rig.machine.mouseLevel(), 0);
}

// An error on the way out of a drawing leaves the pointer as the error found
// it, hidden, as it always was before the guard.
TEST(Pointer, AnErrorLeavesThePointerHidden) {
    Rig rig;
    rig.machine.mouseReset();
    switchPointer(rig.game, Pointer::on);
    try {
        const PointerHidden hidden(rig.game);
        // The guard is destroyed while the exception unwinds, and in that case it must not show
        // the pointer: the level stays at -1 instead of returning to 0.
        throw BasicError(kIllegalFunctionCall);
    } catch (const BasicError&) {
    }
    EXPECT_EQ(rig.machine.mouseLevel(), -1);
}

TEST(Pointer, LimitsAreRoundedAndTakenInEitherOrder) {
    struct Case {
        double xFrom, xTo, yFrom, yTo;
        int lowestY, highestY;
    };
    // 320.5 and 199.5 round to even, as the PC rounds a real.
    for (const Case& c : {Case{183, 383, 200, 321, 200, 321}, Case{383, 183, 321, 200, 200, 321},
                          Case{383.4, 182.6, 320.5, 199.5, 200, 320}}) {
        // The two positions lie beyond the limits on opposite sides, so the first poll reads the
        // upper limits and the second the lower ones.
        Rig rig("move 600 400\nwait 1\nmove 0 0\nwait 3600\n");
        rig.machine.mouseReset();
        // In the third case 383.4 and 182.6 become 383 and 183, while 320.5 and 199.5 become 320
        // and 200.
        limitPointer(rig.game, c.xFrom, c.xTo, c.yFrom, c.yTo);
        rig.machine.waitSeconds(0.5);
        pollMouse(rig.game);
        EXPECT_EQ(rig.game.s.mouse.x, 383);
        EXPECT_EQ(rig.game.s.mouse.y, c.highestY);
        // Now 1.5 seconds in, past the script's move to 0, 0 at one second.
        rig.machine.waitSeconds(1);
        pollMouse(rig.game);
        EXPECT_EQ(rig.game.s.mouse.x, 183);
        EXPECT_EQ(rig.game.s.mouse.y, c.lowestY);
    }
}

TEST(Pointer, PlacedWhereAsked) {
    Rig rig;
    rig.machine.mouseReset();
    // The fraction tells rounding from cutting off, which would give 263.
    placePointer(rig.game, 281, 263.6);
    pollMouse(rig.game);
    EXPECT_EQ(rig.game.s.mouse.x, 281);
    EXPECT_EQ(rig.game.s.mouse.y, 264);
}

// The indicator's mouse picture: two button cells outlined in colour 0 on
// colour 7, the left one holding (375, 44) and the right one (381, 44).
ImageBlock mousePicture() {
    ImageBlock icon = ImageBlock::blank(24, 20);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 24; ++x) {
            // Rows 2 and 7 with the walls at x = 2, 8 and 13 close two cells. With the picture at
            // (371, 40), the point (375, 44) is picture pixel (4, 4) in the left cell and (381,
            // 44) is (10, 4) in the right one.
            const bool outline = (y == 2 || y == 7) && x >= 2 && x <= 13;
            const bool wall = (x == 2 || x == 8 || x == 13) && y >= 2 && y <= 7;
            icon.setPixel(x, y, outline || wall ? 0 : 7);
        }
    return icon;
}

// Puts both icons straight into the game's state, so no resources need loading. The reset leaves
// the pointer hidden at -1, the level the tests expect again after drawing.
struct IndicatorRig {
    IndicatorRig() {
        rig.machine.setGraphicsMode();
        rig.machine.mouseReset();
        rig.game.s.mouseIcon = mousePicture();
        rig.game.s.clockIcon = patternBlock(24, 20, 5);
    }
    int pixel(int x, int y) const { return rig.machine.screen().pixel(x, y); }
    Rig rig;
};

TEST(Indicator, EachMouseButtonIsPaintedOnAFreshPicture) {
    IndicatorRig t;
    setIndicator(t.rig.game, Indicator::leftButton);
    EXPECT_EQ(t.rig.game.s.indicatorName, Indicator::leftButton);
    EXPECT_EQ(t.pixel(375, 44), 3);
    EXPECT_EQ(t.pixel(381, 44), 7);
    EXPECT_EQ(t.pixel(371 + 20, 40 + 15), 7);  // outside the cells: the picture's own colour

    setIndicator(t.rig.game, Indicator::rightButton);
    EXPECT_EQ(t.rig.game.s.indicatorName, Indicator::rightButton);
    EXPECT_EQ(t.pixel(375, 44), 7);  // the picture put again took the first paint away
    EXPECT_EQ(t.pixel(381, 44), 3);
    EXPECT_EQ(t.rig.machine.mouseLevel(), -1);  // every hide was shown again
}

TEST(Indicator, TheClockIsThePictureAsStored) {
    IndicatorRig t;
    setIndicator(t.rig.game, Indicator::clockFace);
    EXPECT_EQ(t.rig.game.s.indicatorName, Indicator::clockFace);
    EXPECT_TRUE(shows(t.rig.machine.screen(), 371, 40, t.rig.game.s.clockIcon));
    EXPECT_EQ(t.rig.machine.mouseLevel(), -1);
}

// The box covers exactly the 24 by 20 dots of the picture. Colour 9 surviving at the corner and at
// the left button's paint shows that the second call drew neither the picture nor the paint.
TEST(Indicator, TheSameIndicatorIsNotRedrawn) {
    for (const Indicator name :
         {Indicator::leftButton, Indicator::rightButton, Indicator::clockFace}) {
        IndicatorRig t;
        setIndicator(t.rig.game, name);
        t.rig.machine.fillBox(371, 40, 394, 59, 9);
        setIndicator(t.rig.game, name);
        EXPECT_EQ(t.pixel(375, 44), 9) << static_cast<int>(name);
        EXPECT_EQ(t.pixel(371, 40), 9) << static_cast<int>(name);
    }
}

// Asking for none neither erases the picture nor forgets the current indicator, so the name stays
// rightButton. On a fresh rig the name is none from the start and the screen keeps colour 0.
TEST(Indicator, NoneChangesNothing) {
    IndicatorRig t;
    setIndicator(t.rig.game, Indicator::rightButton);
    t.rig.machine.fillBox(371, 40, 394, 59, 9);
    setIndicator(t.rig.game, Indicator::none);
    EXPECT_EQ(t.rig.game.s.indicatorName, Indicator::rightButton);
    EXPECT_EQ(t.pixel(381, 44), 9);
    IndicatorRig fresh;
    setIndicator(fresh.rig.game, Indicator::none);
    EXPECT_EQ(fresh.rig.game.s.indicatorName, Indicator::none);
    EXPECT_EQ(fresh.pixel(371, 40), 0);
}

}  // namespace
}  // namespace zk
