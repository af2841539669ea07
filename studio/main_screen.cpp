/*
 * Paints the game's full main screen straight onto a Screen, as plain layers. Wood goes down first
 * over the whole area, then the board of portraits, the face-down card, the status panel, the
 * buttons and the engraved captions, so each later step may draw over what lies beneath. Positions
 * come from the layout header or from fixed pixel rectangles here, with both corners of a
 * rectangle included. The face-down pattern is separate from the card's paper frame, because it
 * also has to fill fields smaller than a board card.
 */
#include "studio/main_screen.h"

#include <array>
#include <string_view>

#include "machine/cp850.h"
#include "studio/icons.h"
#include "studio/layout.h"
#include "studio/palette.h"
#include "studio/pictograms.h"
#include "studio/portraits.h"
#include "studio/widgets.h"

namespace zk::studio {
namespace {

using namespace zk::literals;

// One row per button that carries plain words. The level digits, the guess button and the question
// pictograms are drawn by their own code in paintButtons, so they have no row here.
struct ButtonLabel {
    int entry;
    std::string_view first, second;  // a second line, or empty
};

constexpr std::array<ButtonLabel, 9> kLabels{{
    {kAutoFoldEntry, "TUMBAR SOLO"_cp, {}},
    {kAutoAnswerEntry, "RESPONDER SOLO"_cp, {}},
    {kAutoChooseEntry, "ELEGIR AL AZAR"_cp, {}},
    {kComputerBoardEntry, "TABLERO"_cp, "RIVAL"_cp},
    {kScoreEntry, "TANTEO"_cp, {}},
    {kSoundEntry, "SONIDO"_cp, {}},
    {kHelpEntry, "AYUDA"_cp, {}},
    {kLeaveEntry, "SALIR"_cp, {}},
    {kViewerEntry, "VER FICHA"_cp, {}},
}};

constexpr int kButtonFace = kGrey;
constexpr int kLabelColour = kNavy;

// A card's paper around its face: the outline is shared with the
// neighbouring cards, so it is the same black on both sides of a card.
void paintCardFrame(Screen& s, const Rect& card) {
    s.drawBox(card.x1, card.y1, card.x2, card.y2, kBlack);
    s.fillBox(card.x1 + 1, card.y1 + 1, card.x2 - 1, card.y2 - 1, kWhite);
}

// Board places count from 1 while the vector counts from 0, so place 1 shows characters[0]. The
// checked at() throws std::out_of_range when there are fewer characters than places; extra
// characters are ignored.
void paintBoard(Screen& s, const std::vector<Character>& characters, bool singing) {
    s.drawBox(kBoardArea.x1 - 1, kBoardArea.y1 - 1, kBoardArea.x2 + 1, kBoardArea.y2 + 1, kBrown);
    for (int i = 1; i <= kBoardColumns * kBoardRows; ++i) {
        const Point face = portraitOrigin(i);
        paintCardFrame(s, cardOf(face));
        paintPortrait(s, face.x, face.y, characters.at(static_cast<std::size_t>(i - 1)), singing);
    }
}

void paintStatusPanel(Screen& s) {
    const Rect housing{21, 8, 393, 49};
    drawRaisedPanel(s, housing, kGrey);
    // The black line the game writes on, in a well.
    drawSunkenBox(s, kStatusLine.shrunk(-2), kBlack);
    // The end-of-turn strip below it, shaped like a long key.
    const Rect bar{26, 34, 365, 48};
    // The order of the four edge lines decides the corners: the dark lines start one pixel in, so
    // the bottom-left and top-right corners stay white and only the bottom-right one is dark.
    s.fillBox(bar.x1, bar.y1, bar.x2, bar.y2, kLightEdge);
    s.drawLine(bar.x1, bar.y1, bar.x2, bar.y1, kWhite);
    s.drawLine(bar.x1, bar.y1, bar.x1, bar.y2, kWhite);
    s.drawLine(bar.x1 + 1, bar.y2, bar.x2, bar.y2, kDarkEdge);
    s.drawLine(bar.x2, bar.y1 + 1, bar.x2, bar.y2, kDarkEdge);
    drawTextCentred(s, bar.shrunk(1), "PULSA AQUÍ PARA ACABAR TU TURNO"_cp, kNavy);
    // The indicator's niche, holding the clock the game shows first.
    drawSunkenBox(s, kIndicator.shrunk(-2), kIndicatorBackground);
    s.putBlock(kIndicator.x1, kIndicator.y1, clockIcon(), PutAction::Replace);
}

void paintButtons(Screen& s) {
    // Every button body is drawn before any label, since drawing a body afterwards would cover its
    // words or picture.
    for (int entry = 1; entry <= kMainButtons; ++entry)
        drawButton(s, buttonEntry(entry), kButtonFace, kBlack);
    for (const ButtonLabel& label : kLabels) {
        const Rect face = buttonFace(buttonEntry(label.entry));
        if (label.second.empty())
            drawTextCentred(s, face, label.first, kLabelColour);
        else
            drawLinesCentred(s, face, {label.first, label.second}, kLabelColour, 12);
    }
    for (int level = 1; level <= 6; ++level) {
        // The array holds one character and no terminating zero, so the length 1 has to be passed
        // with it; level 3 gives '3'.
        const char digit[] = {static_cast<char>('0' + level)};
        drawTextCentred(s, buttonFace(levelButton(level)), {digit, 1}, kLabelColour,
                        {.bold = true, .scale = 2});
    }
    const Rect guess = buttonEntry(kGuessEntry);
    // The gold starts two pixels inside the button, leaving the outer rim from drawButton visible,
    // and it must precede the text it lies under.
    s.fillBox(guess.x1 + 2, guess.y1 + 2, guess.x2 - 2, guess.y2 - 2, kGold);
    drawTextCentred(s, buttonFace(guess), "¡ADIVINAR!"_cp, kNavy, {.bold = true});
    for (int q = 1; q <= 21; ++q) {
        const Rect face = buttonFace(questionButton(q));
        paintPictogram(s, face.x1, face.y1, q);
    }
}

void paintCaptions(Screen& s) {
    const TextStyle engraved{.bold = true, .shadow = kBrown};
    drawTextCentred(s, {396, 6, 436, 31}, "NIVEL"_cp, kYellow, engraved);
    drawTextCentred(s, {542, 168, 639, 185}, "PREGUNTAS"_cp, kYellow, engraved);
    // The name plate under the board.
    const Rect plate{190, 463, 374, 478};
    s.fillBox(plate.x1, plate.y1, plate.x2, plate.y2, kGold);
    s.drawBox(plate.x1, plate.y1, plate.x2, plate.y2, kBrown);
    drawTextCentred(s, plate, "¿ZURBALIKONDERA?"_cp, kBrown, {.bold = true});
}

}  // namespace

void paintFaceDown(Screen& s, const Rect& field) {
    s.fillBox(field.x1, field.y1, field.x2, field.y2, kNavy);
    const int pitch = field.height() > 60 ? 10 : 8;
    for (int y = field.y1; y <= field.y2; ++y)
        for (int x = field.x1; x <= field.x2; ++x) {
            const int dx = x - field.x1, dy = y - field.y1;
            // A pixel is on the lattice when it lies on a diagonal of either direction. Adding 100
            // * pitch keeps the second sum positive for such small fields without changing its
            // remainder: with pitch 8, dx 2 and dy 10 give 792, which is 99 * 8, so the pixel is
            // painted.
            if ((dx + dy) % pitch == 0 || (dx - dy + 100 * pitch) % pitch == 0)
                s.setPixel(x, y, kSky);
        }
    const int inset = field.width() / 5;
    s.drawBox(field.x1 + 3, field.y1 + 3, field.x2 - 3, field.y2 - 3, kGold);
    const Rect medal{field.x1 + inset, field.y1 + field.height() / 4, field.x2 - inset,
                     field.y2 - field.height() / 4};
    Canvas c = canvasOver(s, medal);
    Shape(medal.width(), medal.height())
        .addEllipse(0, 0, medal.width() - 1, medal.height() - 1)
        .paint(c, kWhite, kGold);
    // The double-size question mark is used only when the medal has at least 32 rows. A field 64
    // high loses 16 at the top and bottom, leaves 32 and gets scale 2; one 60 high leaves 30 and
    // gets scale 1.
    const int scale = medal.height() >= 32 ? 2 : 1;
    drawTextCentred(s, medal, "?", kNavy, {.bold = true, .shadow = kSky, .scale = scale});
}

void paintCardBack(Screen& s, int x, int y) {
    paintCardFrame(s, rectAt(x, y, kCardWidth, kCardHeight));
    paintFaceDown(s, rectAt(x + kCardMargin, y + kCardMargin, kFaceWidth, kFaceHeight));
}

void paintMainScreen(Screen& s, const std::vector<Character>& characters, bool singing) {
    fillWood(s, kScreen, 0);
    paintBoard(s, characters, singing);
    paintCardBack(s, kCardSlot.x1, kCardSlot.y1);
    paintStatusPanel(s);
    paintButtons(s);
    paintCaptions(s);
}

}  // namespace zk::studio
