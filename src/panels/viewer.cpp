// The character viewer: any character's face and attributes in a panel over
// the middle of the board, its name on the status line.
#include <array>
#include <string>

#include "board/board.h"
#include "board/saved_bands.h"
#include "characters/characters.h"
#include "images/pictures.h"
#include "machine/cp850.h"
#include "panels/panels.h"
#include "ui/buttons.h"
#include "ui/pointer.h"
#include "ui/status.h"

namespace zk {
namespace {

using namespace zk::literals;

// The attributes in the order of the panel's fields.
constexpr std::array<std::string CharacterRecord::*, kViewerFields.size()> kFieldsShown = {
    &CharacterRecord::sex,       &CharacterRecord::hair,      &CharacterRecord::eyes,
    &CharacterRecord::subject,   &CharacterRecord::religious, &CharacterRecord::beard,
    &CharacterRecord::moustache, &CharacterRecord::fat,       &CharacterRecord::veryShort,
    &CharacterRecord::glasses,   &CharacterRecord::veteran,   &CharacterRecord::funny,
};

constexpr Rect kPlace = kViewerPanel.place;

// A click counts when the button is let go, and only with the left button
// alone on a portrait; the mask seen at the press is left in MouseState.
int chooseCharacter(Game& g) {
    for (;;) {
        waitForPress(g);
        const int pressed = g.s.mouse.buttons;
        waitForRelease(g);
        g.s.mouse.buttons = pressed;
        if (pressed != 1) continue;
        hitTest(g);
        if (isPortrait(g.s.hitId)) return g.s.hitId;
    }
}

// Any button on the close box closes the panel, wherever it is let go.
void waitForCloseBox(Game& g) {
    clickCloseBox(g, kViewerClose);
    waitForRelease(g);
}

// Fields keep their trailing blanks so that a shorter value wipes a longer
// one shown before.
void printFields(Game& g, const CharacterRecord& record) {
    for (std::size_t k = 0; k < kViewerFields.size(); ++k) {
        g.m.moveTextCursor(kViewerFields[k].row, kViewerFields[k].column);
        g.m.printText(record.*kFieldsShown[k], false);
    }
}

// The panel with the character's face and fields, over the board; the
// screen under it is handed back.
SavedBands openViewer(Game& g, int v) {
    const PointerHidden hidden(g);
    limitPointer(g, kPlace);
    SavedBands background(g, kPlace.x1, kPlace.x2, kViewerBands);
    snapshotPortrait(g, v);
    showPicturePiece(g, kPlace.x1, kPlace.y1, kPlace.width(), kPlace.height(),
                     g.s.dataDir + "imagenes\\cua66_");
    g.m.putBlock(kViewerPortrait.x, kViewerPortrait.y, g.s.portraitSnapshot, PutAction::Replace);
    printFields(g, g.s.characterTable[v]);
    return background;
}

}  // namespace

void characterViewer(Game& g) {
    showStatus(g, "¿ QUE PERSONAJE DESEAS VISUALIZAR ?"_cp);
    limitPointer(g, kBoardArea);
    placePointer(g, kViewerPointerStart.x, kViewerPointerStart.y);
    const int v = chooseCharacter(g);
    const bool turnBack = g.s.shownFolded[v] != 0;
    if (turnBack) togglePortrait(g, v);
    showStatus(g, trimmedName(g.s.characterTable[v]));

    const SavedBands background = openViewer(g, v);
    waitForCloseBox(g);
    closePanel(g, background, kScreen);
    g.s.hitId = 0;
    if (turnBack) togglePortrait(g, v);
}

}  // namespace zk
