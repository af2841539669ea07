// The computer's board: a small picture of the 28 characters with a mark on
// every one the computer has ruled out this round.
#include "board/saved_bands.h"
#include "images/pictures.h"
#include "panels/panels.h"
#include "ui/buttons.h"
#include "ui/pointer.h"

namespace zk {
namespace {

constexpr Rect kPlace = kComputerBoardPanel.place;

// The pointer stays hidden until the marks are down, so the mark is never
// captured with the pointer on it.
SavedBands openBoardPanel(Game& g) {
    const PointerHidden hidden(g);
    SavedBands background(g, kPlace.x1, kPlace.x2, kComputerBoardBands);
    showPicturePiece(g, kPlace.x1, kPlace.y1, kPlace.width(), kPlace.height(),
                     g.s.dataDir + "imagenes\\cua88_");
    // The mark comes from the panel picture itself; the portrait buffer is
    // free to hold it.
    g.s.portraitSnapshot =
        g.m.captureBlock(kBoardMark.x1, kBoardMark.y1, kBoardMark.x2, kBoardMark.y2);
    for (int i = 1; i <= kCharacters; ++i) {
        if (g.s.computerRuledOut[i] != 1) continue;
        // Character 1 top left, seven to a row, as on the player's board.
        const Point at = boardPanelPlace(i);
        g.m.putBlock(at.x, at.y, g.s.portraitSnapshot, PutAction::Replace);
    }
    limitPointer(g, kPlace);
    return background;
}

}  // namespace

void computerBoardPanel(Game& g) {
    const SavedBands background = openBoardPanel(g);
    clickCloseBox(g, kBoardPanelClose);
    closePanel(g, background, kScreen);
}

}  // namespace zk
