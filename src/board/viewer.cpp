// The character viewer: any character's face and attributes in a panel over
// the middle of the board, its name on the status line.
#include <array>
#include <string>

#include "board/board.h"
#include "board/panels.h"
#include "board/saved_bands.h"
#include "characters/characters.h"
#include "images/pictures.h"
#include "platform/cp850.h"
#include "ui/buttons.h"
#include "ui/pointer.h"
#include "ui/status.h"

namespace zk {
namespace {

using namespace zk::literals;

// Where each attribute stands on the panel, in text rows and columns.
struct FieldPlace {
    int row, column;
    std::string CharacterRecord::*field;
};

constexpr std::array kFieldPlaces = {
    FieldPlace{10, 40, &CharacterRecord::sex},       FieldPlace{11, 40, &CharacterRecord::hair},
    FieldPlace{12, 40, &CharacterRecord::eyes},      FieldPlace{13, 40, &CharacterRecord::subject},
    FieldPlace{14, 40, &CharacterRecord::religious}, FieldPlace{16, 26, &CharacterRecord::beard},
    FieldPlace{17, 26, &CharacterRecord::moustache}, FieldPlace{16, 35, &CharacterRecord::fat},
    FieldPlace{17, 35, &CharacterRecord::veryShort}, FieldPlace{16, 44, &CharacterRecord::glasses},
    FieldPlace{17, 44, &CharacterRecord::veteran},   FieldPlace{16, 53, &CharacterRecord::funny},
};

// The panel's background is kept in three bands of whole lines.
constexpr int kLeft = 143, kRight = 447;
constexpr std::array<Band, 3> kBands = {{{128, 200}, {201, 270}, {271, 287}}};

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
        if (g.s.hitId >= 1 && g.s.hitId <= kCharacters) return g.s.hitId;
    }
}

// Any button on the close box closes the panel, wherever it is let go.
void waitForCloseBox(Game& g) {
    do waitForPress(g);
    while (!pointInRect(g, 409, 135, 439, 164));
    drawPressedFrame(g, 409, 135, 439, 164);
    waitForRelease(g);
    drawRaisedFrame(g, 409, 135, 439, 164);
    waitForRelease(g);
}

// Fields keep their trailing blanks so that a shorter value wipes a longer
// one shown before.
void printFields(Game& g, const CharacterRecord& record) {
    for (const FieldPlace& place : kFieldPlaces) {
        g.m.moveTextCursor(place.row, place.column);
        g.m.printText(record.*place.field, false);
    }
}

}  // namespace

void characterViewer(Game& g) {
    showStatus(g, "¿ QUE PERSONAJE DESEAS VISUALIZAR ?"_cp);
    limitPointer(g, 23, 541, 68, 460);
    placePointer(g, 281, 264);
    const int v = chooseCharacter(g);
    const bool turnBack = g.s.shownFolded[v] != 0;
    if (turnBack) togglePortrait(g, v);
    showStatus(g, trimmedName(g.s.characterTable[v]));

    switchPointer(g, "off");
    limitPointer(g, kLeft, kRight, 128, 287);
    const SavedBands background(g, kLeft, kRight, kBands);
    snapshotPortrait(g, v);
    showPicturePiece(g, kLeft, 128, 305, 160, g.s.dataDir + "imagenes\\cua66_");
    g.m.putBlock(147, 132, g.s.portraitSnapshot, PutAction::Replace);
    printFields(g, g.s.characterTable[v]);
    switchPointer(g, "on");

    waitForCloseBox(g);

    switchPointer(g, "off");
    background.restore();
    limitPointer(g, 0, 639, 0, 479);
    switchPointer(g, "on");
    g.s.hitId = 0;
    if (turnBack) togglePortrait(g, v);
}

}  // namespace zk
