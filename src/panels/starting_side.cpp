// The panel that decides who begins each round: the player, the computer,
// the two in turn, or a coin toss. It closes only with one of them chosen.
#include "board/saved_bands.h"
#include "images/pictures.h"
#include "panels/panels.h"
#include "sound/sound.h"
#include "ui/buttons.h"
#include "ui/pointer.h"

namespace zk {

namespace {

constexpr Rect kPlace = kStartingSidePanel.place;
// The options' rectangles are relative to the panel.
constexpr int kLeft = kPlace.x1, kTop = kPlace.y1;
constexpr int kFirstOption = kPlayerStartsEntry, kLastOption = kRandomStartEntry,
              kAccept = kAcceptSideEntry;

int selectedOption(const GameState& s) {
    int selected = 0;
    for (int k = kFirstOption; k <= kLastOption; ++k)
        if (s.buttonFlag[k] == 1) selected = k;
    return selected;
}

// The first option whose rectangle, placed on the panel, holds the pointer,
// edges included; 0 for none.
int optionUnderPointer(const Game& g) {
    for (int k = kFirstOption; k <= kAccept; ++k) {
        if (pointInRect(g, g.s.buttonTable[k].moved(kLeft, kTop)) == 1) return k;
    }
    return 0;
}

void waitWhileLeftHeld(Game& g) {
    do pollMouse(g);
    while (g.s.mouse.buttons == 1);
}

// Clicking the selected option leaves none selected.
void clickOption(Game& g, int k, int& selected) {
    auto& flags = g.s.buttonFlag;
    waitWhileLeftHeld(g);
    if (flags[k] == 1) {
        releaseButton(g, k, kLeft, kTop);
        flags[k] = 0;
        selected = 0;
        return;
    }
    if (selected != 0) {
        releaseButton(g, selected, kLeft, kTop);
        flags[selected] = 0;
    }
    pressButton(g, k, kLeft, kTop);
    flags[k] = 1;
    selected = k;
}

// Accept is drawn pressed at once; it closes the panel only when an option
// is selected.
bool clickAccept(Game& g) {
    pressButton(g, kAccept, kLeft, kTop);
    waitWhileLeftHeld(g);
    releaseButton(g, kAccept, kLeft, kTop);
    if (selectedOption(g.s) != 0) return true;
    playRefusal(g);
    return false;
}

}  // namespace

void startingSidePanel(Game& g) {
    setIndicator(g, Indicator::leftButton);
    int selected = selectedOption(g.s);
    const SavedBands background = [&] {
        const PointerHidden hidden(g);
        return SavedBands(g, kPlace.x1, kPlace.x2, kStartingSideBands);
    }();
    showPicturePiece(g, kPlace.x1, kPlace.y1, kPlace.width(), kPlace.height(),
                     g.s.dataDir + "imagenes\\cua77_");
    if (selected != 0) pressButton(g, selected, kLeft, kTop);
    limitPointer(g, kPlace);
    for (;;) {
        waitForPress(g);
        if (g.s.mouse.buttons != 1) continue;
        const int k = optionUnderPointer(g);
        if (k == kAccept && clickAccept(g)) break;
        if (k >= kFirstOption && k <= kLastOption) clickOption(g, k, selected);
    }
    closePanel(g, background, kScreenAndEdge);
}

}  // namespace zk
