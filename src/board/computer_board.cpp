// The computer's board: a small picture of the 28 characters with a mark on
// every one the computer has ruled out this round.
#include <array>

#include "board/panels.h"
#include "board/saved_bands.h"
#include "images/pictures.h"
#include "ui/buttons.h"
#include "ui/pointer.h"

namespace zk {
namespace {

constexpr int kLeft = 115, kRight = 452;
constexpr std::array<Band, 3> kBands = {{{100, 177}, {178, 255}, {256, 318}}};

// Character 1 top left, seven to a row, as on the player's board.
Point markPlace(int i) {
    const int r = (i - 1) / 7;
    const int c = i - 7 * r;
    return {96 + 35 * c, 114 + 48 * r};
}

}  // namespace

void computerBoardPanel(Game& g) {
    // The pointer stays hidden until the marks are down, so the mark is
    // never captured with the pointer on it.
    switchPointer(g, "off");
    const SavedBands background(g, kLeft, kRight, kBands);
    showPicturePiece(g, kLeft, 100, 338, 219, g.s.dataDir + "imagenes\\cua88_");
    // The mark comes from the panel picture itself; the portrait buffer is
    // free to hold it.
    g.s.portraitSnapshot = g.m.captureBlock(403, 114, 434, 158);
    for (int i = 1; i <= kCharacters; ++i) {
        if (g.s.computerRuledOut[i] != 1) continue;
        const Point at = markPlace(i);
        g.m.putBlock(at.x, at.y, g.s.portraitSnapshot, PutAction::Replace);
    }
    limitPointer(g, kLeft, kRight, 100, 318);
    switchPointer(g, "on");

    clickCloseBox(g, 401, 267, 439, 305);

    switchPointer(g, "off");
    background.restore();
    limitPointer(g, 0, 639, 0, 479);
    switchPointer(g, "on");
}

}  // namespace zk
