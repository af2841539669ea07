#include "board/board.h"

#include <string>

#include "images/pictures.h"
#include "ui/pointer.h"

namespace zk {

namespace {

void turnFaceDown(Game& g, int i) {
    const Point at = g.s.portraitOrigin[i];
    const PointerHidden hidden(g);
    g.m.putBlock(at.x - kCardMargin, at.y - kCardMargin, g.s.cardBack, PutAction::Replace);
    g.s.boardChanged = 1;
    g.s.shownFolded[i] = 1;
}

// The face is read from its file again every time; nothing is cached.
void turnFaceUp(Game& g, int i) {
    const Point at = g.s.portraitOrigin[i];
    const PointerHidden hidden(g);
    // One line short of the face is the size the board has always
    // announced; the loader goes by the file.
    showPicturePiece(g, at.x, at.y, kFaceWidth, kFaceHeight - 1,
                     g.s.dataDir + "imagenes\\pro" + std::to_string(i) + "_");
    g.s.boardChanged = 1;
    g.s.shownFolded[i] = 0;
}

}  // namespace

void togglePortrait(Game& g, int i) {
    // A click turns the card when the left button is let go; with both
    // buttons held the card turns at once.
    while (g.s.mouse.buttons == 1) pollMouse(g);
    if (g.s.shownFolded[i] == 0)
        turnFaceDown(g, i);
    else
        turnFaceUp(g, i);
}

void applyFolds(Game& g) {
    for (int i = 1; i <= kCharacters; ++i)
        if (g.s.ruledOut[i] != g.s.shownFolded[i]) togglePortrait(g, i);
}

void snapshotPortrait(Game& g, int i) {
    const Point at = g.s.portraitOrigin[i];
    const PointerHidden hidden(g);
    g.s.portraitSnapshot =
        g.m.captureBlock(at.x, at.y, at.x + kFaceWidth - 1, at.y + kFaceHeight - 1);
}

}  // namespace zk
