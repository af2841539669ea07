/*
 * Tests which portrait or button lies under the mouse, and the drawing of buttons as pressed or
 * raised. The hit tests set the mouse position by hand and read hitId, where portraits give their
 * own number and buttons give 100 plus their entry. The drawing tests run on a screen full of a
 * pattern and compare it pixel by pixel with an untouched FrameRig. The two drawing functions
 * shift the same face back and forth, so they are tested singly and then in turns.
 */
#include "ui/buttons.h"

#include <gtest/gtest.h>

#include "support/layout.h"
#include "support/pictures.h"
#include "support/rig.h"

namespace zk {
namespace {

using test::patternBlock;
using test::Rig;

// Buttons placed to meet the board's edges: 3 reaches into the board area
// at its right, 5 covers its top-left corner, 1 and 2 overlap; 40 is an
// option of a panel, 45 a button of another, and neither is hit-tested.
void placeButtons(GameState& s) {
    s.buttonTable[1] = {560, 200, 600, 230};
    s.buttonTable[2] = {580, 210, 630, 250};
    s.buttonTable[3] = {530, 90, 560, 110};
    s.buttonTable[5] = {20, 60, 60, 80};
    s.buttonTable[37] = {10, 465, 100, 478};
    s.buttonTable[40] = {10, 20, 40, 40};
    s.buttonTable[45] = {600, 300, 630, 330};
}

// A mouse position with the expected result: a hitId in the hit tests, 1 or 0 in the pointInRect
// test.
struct Hit {
    int x, y, id;
};

TEST(HitTest, PortraitsInsideTheBoardAreaButtonsOutside) {
    // Portrait 1 answers for x 24..96 and y 69..166, portrait 2 from x 98 and portrait 8 from y
    // 167. So column 97 between two cards belongs to neither, while row 166 counts for the upper
    // card. A button's border does not count: entry 1 starts at x 560, and 560 gives 0 but 561
    // gives 101.
    const std::vector<Hit> cases = {
        {23, 68, 0},  // board corner: no portrait, and button 5 is not tried
        {24, 69, 1},     {23, 100, 0},    {24, 100, 1},  {96, 100, 1},
        {97, 100, 0},    {98, 100, 2},    {30, 68, 0},   {30, 69, 1},
        {30, 166, 1},    {30, 167, 8},    {30, 264, 8},  {30, 265, 15},
        {470, 400, 28},  {540, 460, 28},  {541, 460, 0}, {540, 100, 7},
        {541, 100, 0},    // button 3 covers both: inside the board it does not count
        {542, 100, 103},  // outside the board only buttons are tried
        {22, 70, 105},   {540, 461, 0},   {560, 215, 0}, {561, 215, 101},
        {599, 229, 101}, {600, 205, 0},   {570, 200, 0}, {570, 201, 101},
        {570, 230, 0},   {590, 220, 101},  // in 1 and 2: the lower entry wins
        {610, 240, 102}, {615, 315, 0},   {30, 30, 0},   {50, 470, 137},
        {0, 0, 0},
    };
    Rig rig;
    test::placeBoard(rig.game.s);
    placeButtons(rig.game.s);
    for (const Hit& c : cases) {
        // No valid result, so an expected 0 has to be written by hitTest and cannot be left from
        // the case before.
        rig.game.s.hitId = -1;
        rig.game.s.mouse = {c.x, c.y, 1};
        hitTest(rig.game);
        EXPECT_EQ(rig.game.s.hitId, c.id) << "at (" << c.x << ", " << c.y << ")";
    }
}

TEST(HitTest, EveryPortraitIsFoundInsideItsCard) {
    Rig rig;
    test::placeBoard(rig.game.s);
    for (int i = 1; i <= kCharacters; ++i) {
        const Point o = rig.game.s.portraitOrigin[i];
        // Opposite corners of the area that answers for a portrait, 73 x 98 pixels. With portrait
        // 1 these are (24, 69) and (96, 166).
        for (const auto& [x, y] : {std::pair{o.x - 3, o.y - 3}, {o.x + 69, o.y + 94}}) {
            rig.game.s.mouse = {x, y, 0};
            hitTest(rig.game);
            EXPECT_EQ(rig.game.s.hitId, i) << "at (" << x << ", " << y << ")";
        }
    }
}

TEST(PointInRect, BordersCountAsInside) {
    Rig rig;
    // Unlike hitTest, which leaves a button's border out, pointInRect takes all four sides in: x
    // 560 and 600 give 1, 559 and 601 give 0.
    const std::vector<Hit> cases = {{560, 215, 1}, {559, 215, 0}, {600, 230, 1}, {601, 230, 0},
                                    {580, 199, 0}, {580, 231, 0}, {560, 200, 1}, {580, 215, 1}};
    for (const Hit& c : cases) {
        rig.game.s.mouse = {c.x, c.y, 0};
        EXPECT_EQ(pointInRect(rig.game, 560, 200, 600, 230), c.id) << c.x << ", " << c.y;
    }
}

// A screen of a pattern in which a shift by one pixel shows.
struct FrameRig {
    FrameRig() {
        rig.machine.setGraphicsMode();
        rig.machine.mouseReset();
        rig.machine.putBlock(0, 0, patternBlock(640, 480, 1), PutAction::Replace);
        placeButtons(rig.game.s);
    }
    int pixel(int x, int y) const { return rig.machine.screen().pixel(x, y); }
    // A copy, so it can be compared after further drawing.
    std::vector<std::uint8_t> screen() const {
        const auto* p = rig.machine.screen().pixels();
        return {p, p + kScreenWidth * kScreenHeight};
    }
    Rig rig;
};

constexpr Rect kButton{100, 100, 140, 120};

bool onOutline(int x, int y) {
    return x == kButton.x1 || x == kButton.x2 || y == kButton.y1 || y == kButton.y2;
}
bool insideButton(int x, int y) {
    return x >= kButton.x1 && x <= kButton.x2 && y >= kButton.y1 && y <= kButton.y2;
}

TEST(ButtonFrames, PressedMovesTheFaceOnePixelRightAndDown) {
    FrameRig t;
    // Holds the same pattern and is never drawn on, so it supplies the pixels from before the
    // press.
    const FrameRig before;
    drawPressedFrame(t.rig.game, kButton.x1, kButton.y1, kButton.x2, kButton.y2);
    for (int y = 0; y < 130; ++y)
        for (int x = 90; x < 150; ++x) {
            // The face is 37 x 17 pixels. It is taken from (102, 102) and lands at (103, 103), so
            // each pixel comes from one step left and up.
            const bool face = x >= 103 && x <= 139 && y >= 103 && y <= 119;
            const bool darkEdge =
                (y == 101 && x >= 101 && x <= 139) || (x == 101 && y >= 101 && y <= 119);
            // Row 102 and column 102, which the face has left, keep their old pixels except for
            // these two end points.
            const bool lightEnd = (x == 139 && y == 102) || (x == 102 && y == 119);
            // Starts from the old pixel, so all that is not named below, the outline at 100, 140
            // and 120 included, must be unchanged.
            int want = before.pixel(x, y);
            if (face) want = before.pixel(x - 1, y - 1);
            if (darkEdge) want = 8;
            if (lightEnd) want = 2;
            ASSERT_EQ(t.pixel(x, y), want) << "at (" << x << ", " << y << ")";
        }
    EXPECT_EQ(t.rig.machine.mouseLevel(), -1);
}

TEST(ButtonFrames, RaisedMovesTheFaceOnePixelLeftAndUp) {
    FrameRig t;
    const FrameRig before;
    drawRaisedFrame(t.rig.game, kButton.x1, kButton.y1, kButton.x2, kButton.y2);
    for (int y = 0; y < 130; ++y)
        for (int x = 90; x < 150; ++x) {
            // The reverse of the press: the face is taken from (103, 103) and lands at (102, 102).
            const bool face = x >= 102 && x <= 138 && y >= 102 && y <= 118;
            const bool light =
                (y == 101 && x >= 101 && x <= 139) || (x == 101 && y >= 101 && y <= 119);
            // Starts at 102 where the light edge starts at 101, so the two never claim the same
            // pixel and the corners (139, 101) and (101, 119) stay light.
            const bool dark =
                (y == 119 && x >= 102 && x <= 139) || (x == 139 && y >= 102 && y <= 119);
            int want = before.pixel(x, y);
            if (face) want = before.pixel(x + 1, y + 1);
            if (light) want = 2;
            if (dark) want = 8;
            ASSERT_EQ(t.pixel(x, y), want) << "at (" << x << ", " << y << ")";
        }
    EXPECT_EQ(t.rig.machine.mouseLevel(), -1);
}

TEST(ButtonFrames, PressAndReleaseAreInverses) {
    FrameRig t;
    const FrameRig untouched;
    // The plain pattern has no button edges, so one raise comes first; only from there can press
    // and release lead back to the same screen.
    drawRaisedFrame(t.rig.game, kButton.x1, kButton.y1, kButton.x2, kButton.y2);
    const auto raised = t.screen();
    for (int i = 0; i < 3; ++i) {
        drawPressedFrame(t.rig.game, kButton.x1, kButton.y1, kButton.x2, kButton.y2);
        // Without this the test would also pass if neither function drew anything.
        ASSERT_NE(t.screen(), raised);
        drawRaisedFrame(t.rig.game, kButton.x1, kButton.y1, kButton.x2, kButton.y2);
        ASSERT_EQ(t.screen(), raised);
    }
    // Runs over the whole screen: only pixels strictly inside the outline may have changed in all
    // these drawings.
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x)
            if (!insideButton(x, y) || onOutline(x, y)) {
                ASSERT_EQ(t.pixel(x, y), untouched.pixel(x, y)) << "at (" << x << ", " << y << ")";
            }
}

TEST(ButtonFrames, AnEntryIsDrawnAtItsOffset) {
    FrameRig byEntry, byCorners;
    // Entry 40 is {10, 20, 40, 40}; moved by (200, 150) it becomes the rectangle (210, 170) to
    // (240, 190) drawn below.
    pressButton(byEntry.rig.game, 40, 200, 150);
    drawPressedFrame(byCorners.rig.game, 210, 170, 240, 190);
    EXPECT_EQ(byEntry.screen(), byCorners.screen());

    FrameRig raised, raisedByCorners;
    releaseButton(raised.rig.game, 1, 0, 0);
    drawRaisedFrame(raisedByCorners.rig.game, 560, 200, 600, 230);
    EXPECT_EQ(raised.screen(), raisedByCorners.screen());
    // Shows that something was drawn, as two untouched screens would be equal as well.
    EXPECT_NE(raised.screen(), FrameRig().screen());
}

TEST(ButtonFrames, AFaceBeyondTheWorkBufferIsRefusedBeforeDrawing) {
    // A face of 160 x 337 takes 4 + 4 * 20 * 337 = 26964 bytes, one more
    // line 27044: more than the 27000 of the buffer.
    for (auto draw : {&drawPressedFrame, &drawRaisedFrame}) {
        FrameRig fits;
        // The face is 3 pixels smaller than the distance of the corners each way, so these corners
        // give the 160 x 337 face that just fits.
        draw(fits.rig.game, 0, 0, 163, 340);
        EXPECT_NE(fits.screen(), FrameRig().screen());

        for (const Rect& r : {Rect{0, 0, 163, 341}, Rect{0, 0, 639, 479}}) {
            FrameRig t;
            // The refusal must come before any pixel changes and must leave the pointer level as
            // it was, so both are checked after the error.
            const auto before = t.screen();
            try {
                draw(t.rig.game, r.x1, r.y1, r.x2, r.y2);
                ADD_FAILURE() << "a face of " << r.x2 << " x " << r.y2 << " was drawn";
            } catch (const BasicError& e) {
                EXPECT_EQ(e.text, kIllegalFunctionCall);
            }
            EXPECT_EQ(t.screen(), before);
            EXPECT_EQ(t.rig.machine.mouseLevel(), -1);
        }
    }
}

}  // namespace
}  // namespace zk
