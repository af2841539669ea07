/*
 * Tests turning portrait cards over and keeping the screen in step with the fold tables. Each test
 * builds a BoardRig, which draws a full board on a simulated machine, then calls the board
 * functions and compares screen pixels, the game state and the trace of opened files. The pictures
 * are patterns that depend on the portrait number, so a card showing the wrong picture is noticed.
 */
#include "board/board.h"

#include <gtest/gtest.h>

#include "support/layout.h"
#include "support/pictures.h"
#include "support/rig.h"
#include "ui/pointer.h"

namespace zk {
namespace {

using test::blockFile;
using test::patternBlock;
using test::Rig;
using test::shows;
using test::TempDataDir;

ImageBlock portraitPicture(int i) {
    return patternBlock(67, 92, i);
}

// A board on a plain screen: every portrait face up (as the main picture
// shows them), the card back and each portrait's file in the data.
struct BoardRig {
    // The default script only waits, so no mouse button is pressed unless a test passes its own
    // script.
    explicit BoardRig(const std::string& script = "wait 3600\n") : rig(script, dir.path()) {
        // Turning a card face up reads these files; the first drawing below puts the same pictures
        // on the screen without them.
        for (int i = 1; i <= kCharacters; ++i)
            dir.write("IMAGENES/PRO" + std::to_string(i) + "_1.GGP", blockFile(portraitPicture(i)));
        Machine& m = rig.machine;
        m.setGraphicsMode();
        m.mouseReset();
        m.fillBox(0, 0, 639, 479, 7);
        GameState& s = rig.game.s;
        // Fills portraitOrigin, which the drawing loop below reads.
        test::placeBoard(s);
        s.cardBack = patternBlock(75, 99, 11);
        for (int i = 1; i <= kCharacters; ++i)
            m.putBlock(s.portraitOrigin[i].x, s.portraitOrigin[i].y, portraitPicture(i),
                       PutAction::Replace);
    }
    Game& game() { return rig.game; }
    const Machine& machine() const { return rig.machine; }
    Point origin(int i) const { return rig.game.s.portraitOrigin[i]; }
    bool showsFace(int i) const {
        const Point o = origin(i);
        return shows(machine().screen(), o.x, o.y, portraitPicture(i));
    }
    // Neighbouring cards share their outermost column and row, so only the
    // inside of a card is the card's own.
    bool showsBack(int i) const {
        // The back is larger than the portrait, 75 x 99 against 67 x 92, and starts 4 pixels left
        // of and above the portrait's origin. The loops run over 1..73 and 1..97, which leaves out
        // the shared border.
        const Point o = origin(i);
        const ImageBlock& back = rig.game.s.cardBack;
        for (int y = 1; y < back.height() - 1; ++y)
            for (int x = 1; x < back.width() - 1; ++x)
                if (machine().screen().pixel(o.x - 4 + x, o.y - 4 + y) != back.pixel(x, y))
                    return false;
        return true;
    }
    // A copy, so a later drawing does not change what a test has kept for comparison.
    std::vector<std::uint8_t> screen() const {
        const auto* p = machine().screen().pixels();
        return {p, p + kScreenWidth * kScreenHeight};
    }

    // Must stay declared before rig: members are constructed in this order, and rig takes the
    // directory's path.
    TempDataDir dir;
    Rig rig;
};

TEST(Board, TurningFaceDownPutsTheCardBack) {
    BoardRig t;
    togglePortrait(t.game(), 12);
    EXPECT_TRUE(t.showsBack(12));
    EXPECT_TRUE(t.showsFace(11));
    EXPECT_TRUE(t.showsFace(13));
    EXPECT_EQ(t.game().s.shownFolded[12], 1);
    EXPECT_EQ(t.game().s.boardChanged, 1);
    // The back comes from cardBack in memory, so folding opens no file.
    EXPECT_TRUE(t.rig.traceLines("open").empty());
    // The mouse driver counts -1 after a reset, with the pointer hidden. Getting -1 again shows
    // that hiding and showing were balanced.
    EXPECT_EQ(t.machine().mouseLevel(), -1);
}

TEST(Board, TurningFaceUpReadsThePictureFileAgainEveryTime) {
    BoardRig t;
    togglePortrait(t.game(), 10);
    // The first turn has set the flag already; clearing it shows that turning up sets it too.
    t.game().s.boardChanged = 0;
    togglePortrait(t.game(), 10);
    EXPECT_TRUE(t.showsFace(10));
    EXPECT_EQ(t.game().s.shownFolded[10], 0);
    EXPECT_EQ(t.game().s.boardChanged, 1);
    // One open for two turns: only the turn face up reads. The trace doubles backslashes and so
    // does the C++ literal, so the eight after the drive stand for two in the path.
    EXPECT_EQ(t.rig.traceLines("open"),
              std::vector<std::string>{"0 open \"C:\\\\\\\\imagenes\\\\pro10_1.GGP\""});

    // Nothing is cached: a changed file shows the next time.
    const ImageBlock other = patternBlock(67, 92, 40);
    t.dir.write("IMAGENES/PRO10_1.GGP", blockFile(other));
    togglePortrait(t.game(), 10);
    // The first of these two turns folds the card and reads nothing; the second reads the new
    // file, which makes two opens in all.
    togglePortrait(t.game(), 10);
    const Point o = t.origin(10);
    EXPECT_TRUE(shows(t.machine().screen(), o.x, o.y, other));
    EXPECT_EQ(t.rig.traceLines("open").size(), 2u);
    EXPECT_EQ(t.machine().mouseLevel(), -1);
}

TEST(Board, OnlyTheLeftButtonAloneWaitsForTheRelease) {
    struct Case {
        std::string press;
        bool waits;
    };
    for (const Case& c : {Case{"left", true}, Case{"right", false}, Case{"both", false}}) {
        BoardRig t("press " + c.press + "\nwait 0.5\nrelease\nwait 3600\n");
        // Brings the pressed button into s.mouse before the card is turned, as the wait depends on
        // the button state.
        pollMouse(t.game());
        togglePortrait(t.game(), 1);
        EXPECT_TRUE(t.showsBack(1)) << c.press;
        if (c.waits) {
            // The script lets go after 0.5 s. A waiting toggle cannot return before that, and it
            // leaves the polled button state at 0.
            EXPECT_GE(t.rig.host.nowMs(), 500);
            EXPECT_EQ(t.game().s.mouse.buttons, 0);
        } else {
            EXPECT_LT(t.rig.host.nowMs(), 10) << c.press;
        }
    }
}

TEST(Board, ApplyFoldsTouchesNothingWhenTheTablesAgree) {
    BoardRig t;
    togglePortrait(t.game(), 4);
    // The toggle has set shownFolded[4], so this makes both tables agree on card 4 as on the
    // others.
    t.game().s.ruledOut[4] = 1;
    t.game().s.boardChanged = 0;
    const auto before = t.screen();
    applyFolds(t.game());
    EXPECT_EQ(t.screen(), before);
    EXPECT_EQ(t.game().s.boardChanged, 0);
    EXPECT_TRUE(t.rig.traceLines("open").empty());
}

TEST(Board, ApplyFoldsMakesTheScreenFollowTheAnswersBothWays) {
    BoardRig t;
    GameState& s = t.game().s;
    togglePortrait(t.game(), 9);   // turned down by hand, not ruled out
    togglePortrait(t.game(), 20);  // turned down by hand and ruled out
    // Card 20 is already down and has to stay so, 3 and 28 have to be turned down, and 9, which is
    // not ruled out, has to come up again.
    for (int i : {3, 20, 28}) s.ruledOut[i] = 1;
    applyFolds(t.game());
    EXPECT_EQ(s.shownFolded, s.ruledOut);
    for (int i = 1; i <= kCharacters; ++i) {
        if (s.ruledOut[i])
            EXPECT_TRUE(t.showsBack(i)) << i;
        else
            EXPECT_TRUE(t.showsFace(i)) << i;
    }
    // Of the four cards concerned only 9 is turned up, so only its file is opened.
    EXPECT_EQ(t.rig.traceLines("open"),
              std::vector<std::string>{"0 open \"C:\\\\\\\\imagenes\\\\pro9_1.GGP\""});
}

TEST(Board, SnapshotTakesWhateverTheCardShows) {
    BoardRig t;
    snapshotPortrait(t.game(), 17);
    EXPECT_EQ(t.game().s.portraitSnapshot.bytes, portraitPicture(17).bytes);
    togglePortrait(t.game(), 17);
    snapshotPortrait(t.game(), 17);
    const Point o = t.origin(17);
    // The corners are inclusive: 66 and 91 further on give the portrait's 67 x 92 pixels.
    EXPECT_EQ(t.game().s.portraitSnapshot.bytes,
              t.machine().captureBlock(o.x, o.y, o.x + 66, o.y + 91).bytes);
    // Rules out that the first snapshot was simply left in place.
    EXPECT_NE(t.game().s.portraitSnapshot.bytes, portraitPicture(17).bytes);
    EXPECT_EQ(t.machine().mouseLevel(), -1);
}

}  // namespace
}  // namespace zk
