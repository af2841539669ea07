// The toolkit on the game's own data: the main screen as start-up leaves
// it, with a portrait folded, a button pressed, the indicator and a status
// text, kept as a golden picture.
#include <gtest/gtest.h>

#include "board/board.h"
#include "characters/characters.h"
#include "images/pictures.h"
#include "images/resources.h"
#include "machine/cp850.h"
#include "support/golden.h"
#include "support/rig.h"
#include "ui/buttons.h"
#include "ui/pointer.h"
#include "ui/status.h"

namespace zk {
namespace {

using namespace literals;

TEST(MainScreen, StartsUpOnTheGamesData) {
    test::TempDataDir scratch;
    const auto shot = scratch.path() / "main_screen.png";
    test::Rig rig("wait 0.05\nscreenshot " + shot.string() + "\nwait 3600\n");
    Game& g = rig.game;
    Machine& m = rig.machine;
    m.setGraphicsMode();
    loadCharacterTable(g);
    ASSERT_NE(m.mouseReset(), 0);
    placePointer(g, 320, 240);
    showFullScreenPicture(g, "Velmar");
    const ImageBlock slot = m.captureBlock(552, 68, 626, 166);
    switchPointer(g, Pointer::on);
    loadInterfaceResources(g);
    setIndicator(g, Indicator::clockFace);

    const Rect level1 = g.s.buttonTable[7];
    const ImageBlock raised = m.captureBlock(level1.x1, level1.y1, level1.x2, level1.y2);
    pressButton(g, 7, 0, 0);
    showStatus(g, "BIENVENIDOS A ¿ZURBALIKONDERA? 1.0"_cp);
    togglePortrait(g, 10);
    setIndicator(g, Indicator::leftButton);
    m.waitSeconds(0.1);  // the screenshot is taken meanwhile

    EXPECT_EQ(m.mouseLevel(), 0);
    EXPECT_EQ(g.s.cardBack.bytes, slot.bytes);
    // Portrait 10 shows the card back inside its card's outline.
    const Point p10 = g.s.portraitOrigin[10];
    for (int y = 1; y < 98; ++y)
        for (int x = 1; x < 74; ++x)
            ASSERT_EQ(m.screen().pixel(p10.x - 4 + x, p10.y - 4 + y), g.s.cardBack.pixel(x, y));
    // The level 1 button's face sits one pixel right and down.
    for (int y = level1.y1 + 2; y <= level1.y2 - 2; ++y)
        for (int x = level1.x1 + 2; x <= level1.x2 - 2; ++x)
            ASSERT_EQ(m.screen().pixel(x + 1, y + 1), raised.pixel(x - level1.x1, y - level1.y1));
    EXPECT_NE(m.screen().rowText(2).find("BIENVENIDOS A ¿ZURBALIKONDERA? 1.0"_cp),
              std::string::npos);
    EXPECT_EQ(g.s.indicatorName, Indicator::leftButton);
    EXPECT_EQ(m.screen().pixel(375, 44), 3);
    test::expectGolden(shot, "main_screen");
    EXPECT_NE(trimmedName(g.s.characterTable[28]), "");
}

}  // namespace
}  // namespace zk
