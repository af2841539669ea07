/*
 * Builds the pop-up panels as image blocks. Each builder hands a layout rectangle and a painting
 * callback to paintPanel, which draws on a blank Screen of its own, at the panel's real screen
 * position, and cuts the rectangle out; panels therefore share no pixels and can be built in any
 * order. The five question panels are lists of options fed through one common painter, while the
 * others place their wells, buttons and labels individually. Some layout rectangles are relative
 * to the panel and need moving to its corner, others are already screen positions, so check which
 * kind an entry is before reusing it. allPanels pairs each block with its layout record.
 */
#include "studio/panels.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <tuple>
#include <utility>

#include "machine/cp850.h"
#include "machine/screen.h"
#include "studio/main_screen.h"
#include "studio/palette.h"
#include "studio/portraits.h"
#include "studio/widgets.h"

namespace zk::studio {
namespace {

using namespace zk::literals;

constexpr int kPanelFace = kGrey;
constexpr int kOptionFace = kLightEdge;  // light, so that the hatch turns red on it
constexpr int kOptionText = kNavy;       // unchanged under the hatch

// Painted where the game shows it and cut out.
template <typename Paint>
ImageBlock paintPanel(const Rect& place, Paint paint) {
    // A new Screen for each call keeps one panel's drawing out of the next. Callbacks draw in
    // screen coordinates, and whatever they put outside `place` is lost at the capture, which
    // takes in both corners.
    Screen screen;
    drawRaisedPanel(screen, place, kPanelFace);
    paint(screen, place);
    return screen.captureBlock(place.x1, place.y1, place.x2, place.y2);
}

// Sixteen rows, two pixels in from the panel's edge: a panel {100, 50, 300, 200} gets the bar
// {102, 52, 298, 67}.
Rect titleBar(const Rect& panel) {
    return {panel.x1 + 2, panel.y1 + 2, panel.x2 - 2, panel.y1 + 17};
}

// ---- Question panels ----

// What stands beside an option's words: nothing, an arrow to another panel,
// a lock of hair or an eye of the colour asked about.
enum class Marker { None, Link, Hair, Eye };

// `entry` picks the option's place through dialogEntry, so it is a layout number and not a
// position in the list. `colour` is read only for Hair and Eye.
struct Option {
    int entry;
    std::string_view text;
    Marker marker = Marker::None;
    int colour = 0;  // of the hair or eye, -1 for a bald head
};

// Draws in a 12x12 window whose own corner is (0, 0), so the figures' coordinates run from 0 to
// 11. Link and None draw nothing here; the arrow belongs to paintOption.
void paintColourMarker(Screen& s, const Rect& option, Marker marker, int colour) {
    const Rect spot = rectAt(option.x1 + 6, option.y1 + 6, 12, 12);
    Canvas c = canvasOver(s, spot);
    Shape shape(spot.width(), spot.height());
    switch (marker) {
        case Marker::Hair:
            if (colour >= 0) {
                shape.addEllipse(0, 0, 11, 11).paint(c, colour, kBlack);
            } else {  // bald: a shining dome
                // The -1 is only a sign for baldness and never reaches paint() as a colour; the
                // dome is skin with a short white glint.
                shape.addEllipse(0, 0, 11, 11).paint(c, kSkin, kBlack);
                Shape(12, 12).addLine({3, 3}, {5, 2}).paint(c, kWhite);
            }
            break;
        case Marker::Eye:
            // White, iris and pupil are painted from the back forwards, all centred on the same
            // point: columns 0 to 11, 3 to 8 and 5 to 6. With a black iris the pupil simply merges
            // into it.
            shape.addEllipse(0, 2, 11, 9).paint(c, kWhite, kBlack);
            Shape(12, 12).addEllipse(3, 2, 8, 9).paint(c, colour, kBlack);
            Shape(12, 12).addBox(5, 5, 6, 6).paint(c, kBlack);
            break;
        case Marker::Link:
        case Marker::None:
            break;
    }
}

void paintOption(Screen& s, const Rect& origin, const Option& option) {
    // dialogEntry gives a place relative to a panel's corner, so it is moved by the panel's
    // top-left; the rest of `origin` is not used.
    const Rect place = dialogEntry(option.entry).moved(origin.x1, origin.y1);
    const Rect box = place.shrunk(1);
    s.fillBox(box.x1, box.y1, box.x2, box.y2, kOptionFace);
    s.drawBox(box.x1, box.y1, box.x2, box.y2, kDarkEdge);
    const bool coloured = option.marker == Marker::Hair || option.marker == Marker::Eye;
    // A marker covers the columns from x1 + 6 to x1 + 17, so text starting at x1 + 24 leaves six
    // clear pixels after it.
    const int textX = place.x1 + (coloured ? 24 : 8);
    drawText(s, textX, place.y1 + 4, option.text, kOptionText);
    if (option.marker == Marker::Link) {
        // An arrow: this option opens another panel.
        Canvas c = canvasOver(s, rectAt(place.x2 - 16, place.y1 + 6, 8, 12));
        // The tip of the triangle is at the right, in column 7 of the 8-column window, and the
        // window ends nine pixels before the option's right edge.
        Shape(8, 12).addPolygon({{1, 0}, {7, 6}, {1, 11}}).paint(c, kOptionText);
    } else {
        paintColourMarker(s, place, option.marker, option.colour);
    }
}

ImageBlock paintQuestionPanel(const Panel& panel, std::string_view title,
                              std::initializer_list<Option> options) {
    // Capturing by reference is enough because paintPanel runs the callback before it returns,
    // while the title and the option list still exist.
    return paintPanel(panel.place, [&](Screen& s, const Rect& p) {
        drawTitleBar(s, titleBar(p), title);
        for (const Option& option : options) paintOption(s, p, option);
    });
}

// ---- Close boxes and the other panels ----

void paintCloseBox(Screen& s, const Rect& box) {
    drawButton(s, box, kPanelFace, kBlack);
    const Rect face = buttonFace(box);
    // A quarter of the face's width is left free on every side, taken from the width for both
    // axes. A face 12 pixels square has inset 3, so both strokes run between 3 and 8, and the pen
    // of 3 widens them by one pixel around.
    const int inset = face.width() / 4;
    Canvas c = canvasOver(s, face);
    Shape(face.width(), face.height())
        .addLine({inset, inset}, {face.width() - 1 - inset, face.height() - 1 - inset}, 3)
        .addLine({face.width() - 1 - inset, inset}, {inset, face.height() - 1 - inset}, 3)
        .paint(c, kRed);
}

// The black cells where the game prints a field, in a well.
void paintFieldWell(Screen& s, const Rect& cells) {
    // A negative shrink grows the rectangle: the well reaches two pixels beyond the text cells on
    // each side.
    drawSunkenBox(s, cells.shrunk(-2), kBlack);
}

// A portrait halved: each 2x2 square of the face keeps its commonest colour,
// the rarer colour of the face winning a tie so that eyes and glasses stay.
void paintSmallFace(Screen& s, const Point& at, const Character& character) {
    // The portrait is painted at full size on a scratch screen and read back from there, so that
    // only the reduced pixels reach the panel.
    Screen scratch;
    paintPortrait(scratch, 0, 0, character, false);
    // How often each colour occurs in the whole face. This decides ties further down, so it must
    // be complete before the first square is reduced.
    std::array<int, 16> inFace{};
    for (int y = 0; y < kFaceHeight; ++y)
        for (int x = 0; x < kFaceWidth; ++x)
            ++inFace[static_cast<std::size_t>(scratch.pixel(x, y))];
    for (int y = 0; y < kBoardMark.height(); ++y)
        for (int x = 0; x < kBoardMark.width(); ++x) {
            std::array<int, 16> count{};
            // The squares start at column 1 of the portrait, not 0: mark pixel (0, 0) reads
            // columns 1 and 2 of rows 0 and 1, and pixel (1, 0) reads columns 3 and 4.
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx)
                    ++count[static_cast<std::size_t>(scratch.pixel(2 * x + 1 + dx, 2 * y + dy))];
            // Say a square has two black and two skin pixels, and the face has 80 black and 900
            // skin in all: black is kept, being rarer. If the totals are equal too, the lower
            // colour index stays, because the comparison is strict.
            int best = 0;
            for (int c = 1; c < 16; ++c)
                if (count[c] > count[best] ||
                    (count[c] == count[best] && count[c] > 0 && inFace[c] < inFace[best]))
                    best = c;
            s.setPixel(at.x + x, at.y + y, best);
        }
}

// The yes-or-no fields' labels: above the wells of row 16, below those of
// row 17, each centred on its well unless that would crowd its neighbour
// on the right or the panel's edge.
void paintPairLabels(Screen& s, const Rect& panel, const std::array<std::string_view, 7>& labels) {
    constexpr int kGap = 12;
    for (const int row : {16, 17}) {
        int limit = panel.x2 - 4;
        // The test comes before the decrement, so the body sees the last index down to 5 without
        // the unsigned counter passing below it.
        for (std::size_t i = kViewerFields.size(); i-- > 5;) {
            if (kViewerFields[i].row != row) continue;
            const Rect cells = kViewerFields[i].pixels();
            const int width = textWidth(labels[i - 5]);
            // Cells from 100 to 123 with a label 40 wide centre it at x = 92. If the limit is 126,
            // the label moves left to 86 instead, and the next label to the left must then end
            // before 74.
            const int x = std::min((cells.x1 + cells.x2 + 1 - width) / 2, limit - width);
            drawText(s, x, row == 16 ? cells.y1 - 17 : cells.y2 + 1, labels[i - 5], kNavy);
            limit = x - kGap;
        }
    }
}

}  // namespace

ImageBlock menuPanel() {
    return paintQuestionPanel(kMenuPanel, "¿QUÉ QUIERES HACER?"_cp,
                              {{1, "HACER UNA PREGUNTA"_cp, Marker::Link},
                               {2, "RESPONDE TÚ POR MÍ"_cp},
                               {3, "¡YA SÉ QUIÉN ES!"_cp},
                               {4, "SALIR DEL JUEGO"_cp}});
}

// The numbers go on from the menu's 1 to 4, whereas the hair, eyes and subject panels start again
// at 1. As dialogEntry is given only the number, equal numbers mean equal offsets inside their
// panels.
ImageBlock questionPanel() {
    return paintQuestionPanel(kQuestionPanel, "¿QUÉ LE PREGUNTAS?"_cp,
                              {{5, "¿HOMBRE O MUJER?"_cp},
                               {6, "SU PELO"_cp, Marker::Link},
                               {7, "SUS OJOS"_cp, Marker::Link},
                               {8, "¿LLEVA GAFAS?"_cp},
                               {9, "¿LLEVA BIGOTE?"_cp},
                               {10, "¿LLEVA BARBA?"_cp},
                               {11, "¿ESTÁ GORDO?"_cp},
                               {12, "¿ES MUY BAJITO?"_cp},
                               {13, "¿ES GRACIOSO?"_cp},
                               {14, "¿ES VETERANO?"_cp},
                               {15, "¿ES UN RELIGIOSO?"_cp},
                               {16, "SU ASIGNATURA"_cp, Marker::Link}});
}

ImageBlock hairPanel() {
    return paintQuestionPanel(kHairPanel, "EL PELO"_cp,
                              {{1, "¿ES MORENO?"_cp, Marker::Hair, kBlack},
                               {2, "¿ES CASTAÑO?"_cp, Marker::Hair, kBrown},
                               {3, "¿ES RUBIO?"_cp, Marker::Hair, kGold},
                               {4, "¿ES CANOSO?"_cp, Marker::Hair, kGrey},
                               {9, "¿ES CALVO?"_cp, Marker::Hair, -1}});
}

ImageBlock eyesPanel() {
    return paintQuestionPanel(kEyesPanel, "LOS OJOS"_cp,
                              {{1, "¿OJOS NEGROS?"_cp, Marker::Eye, kBlack},
                               {2, "¿OJOS MARRONES?"_cp, Marker::Eye, kBrown},
                               {3, "¿OJOS AZULES?"_cp, Marker::Eye, kSky}});
}

ImageBlock subjectPanel() {
    return paintQuestionPanel(kSubjectPanel, "LA ASIGNATURA"_cp,
                              {{1, "¿ENSEÑA MARÍAS?"_cp},
                               {2, "¿ENSEÑA CIENCIAS?"_cp},
                               {3, "¿ENSEÑA LETRAS?"_cp},
                               {4, "¿ENSEÑA RELIGIÓN?"_cp}});
}

ImageBlock viewerPanel() {
    return paintPanel(kViewerPanel.place, [](Screen& s, const Rect& p) {
        // One pixel wider than the face on each side, so the sunken frame surrounds the portrait's
        // area.
        drawSunkenBox(
            s,
            rectAt(kViewerPortrait.x - 1, kViewerPortrait.y - 1, kFaceWidth + 2, kFaceHeight + 2),
            kNavy);
        drawTitleBar(s, {p.x1 + 74, p.y1 + 2, kViewerClose.x1 - 4, p.y1 + 13}, "FICHA"_cp);
        paintCloseBox(s, kViewerClose);
        // Sex, hair, eyes, subject and religious: one well as wide as the
        // widest field (the hair), labels on the left.
        constexpr std::array<std::string_view, 5> kRowLabels{"SEXO"_cp, "PELO"_cp, "OJOS"_cp,
                                                             "ASIGNATURA"_cp, "RELIGIOSO"_cp};
        // The well takes its left and top from field 0, its right from field 1 and its bottom from
        // field 4. Reordering the first five fields, or widening another beyond the hair, would
        // leave cells outside it.
        paintFieldWell(s, {kViewerFields[0].pixels().x1, kViewerFields[0].pixels().y1,
                           kViewerFields[1].pixels().x2, kViewerFields[4].pixels().y2});
        for (std::size_t i = 0; i < kRowLabels.size(); ++i) {
            const Rect cells = kViewerFields[i].pixels();
            // Right-aligned, ending six pixels before the cells: with cells at 200 and a name 32
            // wide, the text starts at 162.
            drawText(s, cells.x1 - 6 - textWidth(kRowLabels[i]), cells.y1, kRowLabels[i], kNavy);
        }
        // The yes-or-no pairs: each field's label above or below its well.
        constexpr std::array<std::string_view, 7> kPairLabels{
            "BARBA"_cp, "BIGOTE"_cp,   "GORDO"_cp,   "BAJITO"_cp,
            "GAFAS"_cp, "VETERANO"_cp, "GRACIOSO"_cp};
        // Two consecutive fields share one well, whose left and right come from the first of them,
        // so both should cover the same columns. With twelve fields the pairs are 5-6, 7-8 and
        // 9-10, and field 11 has no partner and serves as its own bottom.
        for (std::size_t i = 5; i < kViewerFields.size(); i += 2) {
            const Rect top = kViewerFields[i].pixels();
            const Rect bottom = i + 1 < kViewerFields.size() ? kViewerFields[i + 1].pixels() : top;
            paintFieldWell(s, {top.x1, top.y1, top.x2, bottom.y2});
        }
        // Drawn after all the wells, so that no well can cover a label that reaches over it.
        paintPairLabels(s, p, kPairLabels);
    });
}

ImageBlock startingSidePanel() {
    return paintPanel(kStartingSidePanel.place, [](Screen& s, const Rect& p) {
        drawTitleBar(s, titleBar(p), "¿QUIÉN EMPIEZA?"_cp);
        constexpr std::array<std::string_view, 5> kOptions{
            "EMPIEZAS TÚ"_cp, "EMPIEZA EL ORDENADOR"_cp, "UNA VEZ CADA UNO"_cp, "A CARA O CRUZ"_cp,
            "ACEPTAR"_cp};
        // Entries must be consecutive from kPlayerStartsEntry to kAcceptSideEntry, five in all,
        // because their difference indexes kOptions. The places are relative to the panel and are
        // moved to its corner.
        for (int entry = kPlayerStartsEntry; entry <= kAcceptSideEntry; ++entry) {
            const bool accept = entry == kAcceptSideEntry;
            const Rect button = buttonEntry(entry).moved(p.x1, p.y1);
            drawButton(s, button, accept ? kGold : kPanelFace, kBlack);
            drawTextCentred(s, buttonFace(button),
                            kOptions[static_cast<std::size_t>(entry - kPlayerStartsEntry)], kNavy,
                            {.bold = accept});
        }
    });
}

ImageBlock computerBoardPanel(const std::vector<Character>& characters) {
    return paintPanel(kComputerBoardPanel.place, [&](Screen& s, const Rect& p) {
        const Point first = boardPanelPlace(1), last = boardPanelPlace(kBoardColumns * kBoardRows);
        // A black ground reaching two pixels past the grid of small faces on every side; it has to
        // be there before the faces are painted over it.
        s.fillBox(first.x - 2, first.y - 2, last.x + kBoardMark.width() + 1,
                  last.y + kBoardMark.height() + 1, kBlack);
        for (int i = 1; i <= kBoardColumns * kBoardRows; ++i)
            paintSmallFace(s, boardPanelPlace(i), characters.at(static_cast<std::size_t>(i - 1)));
        const Rect column{last.x + kBoardMark.width() + 4, p.y1 + 2, p.x2 - 2, p.y2 - 2};
        // kBoardMark is already a screen position, so it is not moved. Its size is also the size
        // of each small face, which lets the mark cover one exactly.
        paintFaceDown(s, kBoardMark);  // the mark: a little face-down card
        drawTextCentred(s, {column.x1, kBoardMark.y2 + 3, column.x2, kBoardMark.y2 + 16},
                        "ELIMINADO"_cp, kNavy);
        drawLinesCentred(s, {column.x1, kBoardMark.y2 + 26, column.x2, kBoardPanelClose.y1 - 8},
                         {"TABLERO"_cp, "DEL"_cp, "ORDENADOR"_cp}, kNavy, 16,
                         {.bold = true, .shadow = kLightEdge});
        paintCloseBox(s, kBoardPanelClose);
    });
}

ImageBlock scorePanel() {
    return paintPanel(kScorePanel.place, [](Screen& s, const Rect& p) {
        drawTextCentred(s, {p.x1 + 4, p.y1 + 6, kScoreClose.x1 - 4, p.y1 + 33}, "TANTEO"_cp, kNavy,
                        {.bold = true, .shadow = kLightEdge, .scale = 2});
        paintCloseBox(s, kScoreClose);
        // Column 26 is passed below wherever only the y coordinates are read, so there it merely
        // names a column and the row does the work.
        const auto cells = [](int row, int lastColumn) {
            return scoreCells(row, lastColumn).pixels();
        };
        // Spans the digits of levels 1 to 6 and rows 16 to 19; the totals take the same rows and
        // only their own columns.
        const Rect levels{cells(16, scoreLastColumn(1)).x1, cells(16, 26).y1,
                          cells(16, scoreLastColumn(6)).x2, cells(19, 26).y2};
        const Rect totals{cells(16, kScoreTotalColumn).x1, levels.y1,
                          cells(16, kScoreTotalColumn).x2, levels.y2};
        paintFieldWell(s, levels);
        paintFieldWell(s, totals);
        // A dotted rule through row 18, which has no name in kRows: every third pixel is set, so a
        // well starting at x = 100 gets dots at 101, 104, 107 and on. It follows the wells, which
        // would otherwise paint over it.
        for (const Rect& well : {levels, totals})
            for (int x = well.x1 + 1; x < well.x2; x += 3)
                s.setPixel(x, cells(18, 26).y1 + 8, kDarkEdge);
        // Column heads over the last digits, row names before the grid.
        drawTextCentred(s, {levels.x1, levels.y1 - 34, levels.x2, levels.y1 - 20}, "NIVEL"_cp,
                        kNavy);
        for (int level = 1; level <= 6; ++level) {
            const char digit[] = {static_cast<char>('0' + level)};
            // A single text cell in row 15, directly over the column where that level's last digit
            // is printed. Odd levels are sky blue and even ones white.
            const Rect last = TextField{15, scoreLastColumn(level), 1}.pixels();
            drawText(s, last.x1, last.y1, {digit, 1}, level % 2 ? kSky : kWhite,
                     {.bold = true, .shadow = kBlack});
        }
        // Five cells for the five letters, beginning four columns early so that the final L stands
        // over the last digit of the totals.
        const Rect totalHead = TextField{15, kScoreTotalColumn - 4, 5}.pixels();
        drawText(s, totalHead.x1, totalHead.y1, "TOTAL"_cp, kSky, {.bold = true, .shadow = kBlack});
        const std::array<std::pair<int, std::string_view>, 3> kRows{
            {{16, "JUGADAS"_cp}, {17, "GANADAS"_cp}, {19, "ÉXITO %"_cp}}};
        for (const auto& [row, name] : kRows)
            drawText(s, levels.x1 - 6 - textWidth(name), cells(row, 26).y1, name, kNavy);
        drawTextCentred(s, {p.x1 + 4, levels.y2 + 6, p.x2 - 4, p.y2 - 6},
                        "A LAS 1000 PARTIDAS SE EMPIEZA DE NUEVO"_cp, kDarkEdge);
    });
}

ImageBlock soundPanel() {
    return paintPanel(kSoundPanel.place, [](Screen& s, const Rect& p) {
        // Unlike the starting-side buttons, this entry is used without moving it by the panel's
        // corner: it is taken as a screen position. The title bar ends four pixels before it.
        const Rect close = buttonEntry(kSoundCloseEntry);
        drawTitleBar(s, {p.x1 + 2, p.y1 + 2, close.x1 - 4, p.y1 + 17}, "SONIDO"_cp);
        drawButton(s, close, kGold, kBlack);
        drawTextCentred(s, buttonFace(close), "OK"_cp, kNavy, {.bold = true});
        const std::array<std::tuple<Rect, std::string_view, std::string_view>, 2> kSwitches{
            {{kTunesBox, "MÚSICA"_cp, "AL ADIVINAR"_cp},
             {kSongsBox, "CANCIÓN"_cp, "DE DESPEDIDA"_cp}}};
        for (const auto& [box, first, second] : kSwitches) {
            // Closed by the border the game fills up to, so that its fill
            // stays inside; off until the game paints it.
            s.fillBox(box.x1, box.y1, box.x2, box.y2, kSwitchOffColour);
            s.drawBox(box.x1, box.y1, box.x2, box.y2, kSwitchBorderColour);
            s.drawBox(box.x1 - 1, box.y1 - 1, box.x2 + 1, box.y2 + 1, kBlack);
            drawText(s, box.x2 + 8, box.y1 - 8, first, kNavy, {.bold = true});
            drawText(s, box.x2 + 8, box.y1 + 6, second, kNavy);
        }
        const Rect legend{p.x1 + 4, kSongsBox.y2 + 6, p.x2 - 4, p.y2 - 4};
        drawTextCentred(s, legend, "VERDE: SÍ  GRIS: NO"_cp, kDarkEdge);
    });
}

ImageBlock farewellPanel() {
    return paintPanel(kFarewellPanel.place, [](Screen& s, const Rect& p) {
        const Rect inner = p.shrunk(4);
        drawSunkenBox(s, inner, kNavy);
        drawTextCentred(s, {inner.x1, inner.y1 + 6, inner.x2, inner.y1 + 37}, "¡ADIÓS!"_cp, kYellow,
                        {.bold = true, .shadow = kBlack, .scale = 2});
        drawTextCentred(s, {inner.x1, inner.y1 + 42, inner.x2, inner.y1 + 57},
                        "GRACIAS POR JUGAR A"_cp, kWhite);
        drawTextCentred(s, {inner.x1, inner.y1 + 60, inner.x2, inner.y1 + 75},
                        "¿ZURBALIKONDERA?"_cp, kGold, {.bold = true});
    });
}

// Each entry only points to its layout record and owns its block. A new panel has to be added here
// to appear in the list. An exception from computerBoardPanel, as when there are too few
// characters, leaves no partial list behind.
std::vector<PanelPicture> allPanels(const std::vector<Character>& characters) {
    std::vector<PanelPicture> panels;
    panels.push_back({&kMenuPanel, menuPanel()});
    panels.push_back({&kQuestionPanel, questionPanel()});
    panels.push_back({&kHairPanel, hairPanel()});
    panels.push_back({&kEyesPanel, eyesPanel()});
    panels.push_back({&kSubjectPanel, subjectPanel()});
    panels.push_back({&kViewerPanel, viewerPanel()});
    panels.push_back({&kStartingSidePanel, startingSidePanel()});
    panels.push_back({&kComputerBoardPanel, computerBoardPanel(characters)});
    panels.push_back({&kScorePanel, scorePanel()});
    panels.push_back({&kSoundPanel, soundPanel()});
    panels.push_back({&kFarewellPanel, farewellPanel()});
    return panels;
}

}  // namespace zk::studio
