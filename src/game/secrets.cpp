// The start of a round: the computer draws its character, the player picks
// one into the card slot (or has it drawn).
#include <cmath>

#include "board/board.h"
#include "game/rounds.h"
#include "machine/cp850.h"
#include "panels/dispatcher.h"
#include "panels/panels.h"
#include "sound/sound.h"
#include "ui/buttons.h"
#include "ui/pointer.h"
#include "ui/status.h"

namespace zk {

using namespace literals;

namespace {

constexpr int kShuffles = 50;

void showInCardSlot(Game& g, int character) {
    snapshotPortrait(g, character);
    g.m.putBlock(kCardSlotPortrait.x, kCardSlotPortrait.y, g.s.portraitSnapshot,
                 PutAction::Replace);
}

int drawCharacter(Game& g) {
    return static_cast<int>(std::floor(g.m.randomUnit() * kCharacters)) + 1;
}

void drawPlayerCharacter(Game& g) {
    const PointerHidden hidden(g);
    g.s.playerSecret = drawCharacter(g);
    // Random faces flicker through the slot, one a frame so the player sees
    // them, before the drawn one stays.
    for (int i = 0; i < kShuffles; ++i) {
        showInCardSlot(g, drawCharacter(g));
        g.m.waitFrame();
    }
    showInCardSlot(g, g.s.playerSecret);
}

void actOnLeftClick(Game& g) {
    hitTest(g);
    const int id = g.s.hitId;
    if (id == kViewerButton) {
        dispatchButton(g, id);
        // The viewer wrote the character's name over the prompt.
        showStatus(g, "...ELIGE TU PERSONAJE..."_cp);
    } else if (isAnyPhaseButton(id)) {
        dispatchButton(g, id);
    } else if (isPortrait(id)) {
        const PointerHidden hidden(g);
        showInCardSlot(g, id);
        g.s.playerSecret = id;
    }
}

}  // namespace

void chooseSecrets(Game& g) {
    GameState& s = g.s;
    setIndicator(g, Indicator::leftButton);
    showStatus(g, "...ELIGE TU PERSONAJE..."_cp);
    s.playerSecret = 0;
    s.computerSecret = static_cast<int>(std::floor(g.m.randomUnit() * kCharacters + 1));
    // The switch is looked at in every pass: turned on while waiting, it
    // draws a character at once.
    while (s.playerSecret == 0) {
        if (s.autoChooseFlag() == 1) {
            drawPlayerCharacter(g);
            break;
        }
        waitForPress(g);
        // Before a pick the status strip refuses, and a left press there
        // still goes on to the hit test.
        if (s.mouse.buttons == 2 || pointInRect(g, kStatusStrip) == 1) playRefusal(g);
        if (s.mouse.buttons == 1)
            actOnLeftClick(g);
        else if (s.mouse.buttons == 3)
            startingSidePanel(g);
    }
    // The press that chose must not reach the next input loop.
    waitForRelease(g);
}

}  // namespace zk
