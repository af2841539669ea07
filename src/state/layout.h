// Where everything stands on the screen: the places and sizes the game draws
// at, clicks in and confines the pointer to, and that the studio paints its
// pictures for. Each is written here once; the button and option rectangles
// are not, since the game reads them from its rectangle files.
#pragma once

#include <array>
#include <string_view>

#include "machine/dos_files.h"
#include "machine/host.h"

namespace zk {

struct Point {
    int x = 0, y = 0;
};

// Inclusive corners, x1, y1 top left and x2, y2 bottom right, as the
// rectangle files store them.
struct Rect {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    constexpr int width() const { return x2 - x1 + 1; }
    constexpr int height() const { return y2 - y1 + 1; }
    constexpr bool contains(int x, int y) const { return x >= x1 && x <= x2 && y >= y1 && y <= y2; }
    constexpr bool overlaps(const Rect& o) const {
        return x1 <= o.x2 && o.x1 <= x2 && y1 <= o.y2 && o.y1 <= y2;
    }
    constexpr Rect shrunk(int by) const { return {x1 + by, y1 + by, x2 - by, y2 - by}; }
    constexpr Rect moved(int dx, int dy) const { return {x1 + dx, y1 + dy, x2 + dx, y2 + dy}; }
    constexpr bool operator==(const Rect&) const = default;
};

constexpr Rect rectAt(int x, int y, int width, int height) {
    return {x, y, x + width - 1, y + height - 1};
}

// Top and bottom line of one band of a saved screen area, inclusive.
using Band = std::array<int, 2>;

// The area's lines cut into bands of the given heights from the top, the
// last band taking the lines left.
template <std::size_t N>
constexpr std::array<Band, N> bandsOf(const Rect& area, const std::array<int, N - 1>& heights) {
    std::array<Band, N> bands{};
    int top = area.y1;
    for (std::size_t k = 0; k + 1 < N; ++k) {
        bands[k] = {top, top + heights[k] - 1};
        top += heights[k];
    }
    bands[N - 1] = {top, area.y2};
    return bands;
}

inline constexpr Rect kScreen = rectAt(0, 0, kScreenWidth, kScreenHeight);
inline constexpr Point kScreenCentre{kScreenWidth / 2, kScreenHeight / 2};
// Some panels free the pointer up to 640 and 480, one past the last pixel;
// the mouse driver keeps it on the screen all the same.
inline constexpr Rect kScreenAndEdge{0, 0, kScreenWidth, kScreenHeight};

// ---- Text cells (row, first column, cells), 8x16 pixels each ----

struct TextField {
    int row = 0, column = 0, cells = 0;
    constexpr Rect pixels() const {
        return rectAt(8 * (column - 1), 16 * (row - 1), 8 * cells, 16);
    }
};

// ---- The board ----

inline constexpr int kBoardColumns = 7;
inline constexpr int kBoardRows = 4;
inline constexpr int kFaceWidth = 67;
inline constexpr int kFaceHeight = 92;
// Portrait 1 stands top left; the others follow across and down.
inline constexpr Point kFirstPortrait{27, 72};
inline constexpr Point kPortraitStep{74, 98};

// Top-left pixel of portrait 1..28.
constexpr Point portraitOrigin(int character) {
    return {kFirstPortrait.x + kPortraitStep.x * ((character - 1) % kBoardColumns),
            kFirstPortrait.y + kPortraitStep.y * ((character - 1) / kBoardColumns)};
}
// A card reaches four pixels beyond its portrait; neighbouring cards share
// their outline.
inline constexpr int kCardMargin = 4;
inline constexpr int kCardWidth = 75;
inline constexpr int kCardHeight = 99;
constexpr Rect cardOf(Point portrait) {
    return rectAt(portrait.x - kCardMargin, portrait.y - kCardMargin, kCardWidth, kCardHeight);
}
// A portrait is hit strictly inside this frame: its card and one line more
// at the bottom.
constexpr Rect portraitHitFrame(Point portrait) {
    const Rect card = cardOf(portrait);
    return {card.x1, card.y1, card.x2, card.y2 + 1};
}

// Clicks here look only for portraits, never for buttons.
inline constexpr Rect kBoardArea{23, 68, 541, 460};
// The player's card slot, as big as a board card.
inline constexpr Point kCardSlotPortrait{556, 72};
inline constexpr Rect kCardSlot = cardOf(kCardSlotPortrait);

// ---- The top of the screen ----

inline constexpr TextField kStatusCells{2, 5, 44};
inline constexpr Rect kStatusLine = kStatusCells.pixels();
// Around the status line: a press here refuses while no character is chosen.
inline constexpr Rect kStatusStrip{25, 12, 391, 32};
// The answer prompt and its yes and no halves.
inline constexpr Rect kAnswerStrip{25, 10, 391, 32};
inline constexpr Rect kAnswerYes{25, 11, 208, 32};
inline constexpr Rect kAnswerNo{209, 11, 391, 32};
inline constexpr Rect kEndOfTurnStrip{25, 28, 391, 49};
// The mouse and clock icons, put at (371, 40); the mouse's buttons are
// painted from (375, 44) and (381, 44).
inline constexpr Rect kIndicator = rectAt(371, 40, 19, 26);
inline constexpr Point kLeftMouseButtonFill{375, 44};
inline constexpr Point kRightMouseButtonFill{381, 44};

// ---- The rectangle files: their names and sizes ----

// The main screen's button rectangles and the panels' option rectangles.
inline constexpr const char* kButtonTableFile = "corboton.dat";
inline constexpr const char* kDialogTableFile = "corcdlg.dat";
inline constexpr int kRectangleRecordBytes = 2;

// Entries 1.. of a rectangle file, four 16-bit records each: x1, y1, x2, y2.
// A short file throws the machine's report naming it.
template <std::size_t N>
void readRectangleTable(const RecordFile& file, std::array<Rect, N>& table) {
    long record = 1;
    for (std::size_t i = 1; i < N; ++i)
        for (int* corner : {&table[i].x1, &table[i].y1, &table[i].x2, &table[i].y2})
            *corner = file.readFixedRecord(record++);
}

inline constexpr int kButtonEntries = 45;
inline constexpr int kMainButtons = 37;
inline constexpr int kDialogEntries = 28;
// What a question panel clicks and hatches: the option's place shrunk by
// this many pixels.
inline constexpr int kOptionBorder = 4;

// ---- Panels: where the game draws them, and their sizes ----

struct Panel {
    std::string_view file;  // as the game names it, "1.GGP" added for one-piece pictures
    Rect place;             // on the screen
};

inline constexpr Panel kMenuPanel{"cua11_1.GGP", rectAt(183, 200, 201, 122)};
inline constexpr Panel kQuestionPanel{"cua55_1.GGP", rectAt(183, 95, 201, 314)};
inline constexpr Panel kHairPanel{"cua44_1.GGP", rectAt(183, 180, 201, 146)};
inline constexpr Panel kEyesPanel{"cua22_1.GGP", rectAt(183, 225, 201, 98)};
inline constexpr Panel kSubjectPanel{"cua33_1.GGP", rectAt(183, 200, 201, 122)};
inline constexpr Panel kViewerPanel{"cua66_1.GGP", rectAt(143, 128, 305, 160)};
inline constexpr Panel kStartingSidePanel{"cua77_1.GGP", rectAt(200, 150, 199, 145)};
inline constexpr Panel kComputerBoardPanel{"cua88_1.GGP", rectAt(115, 100, 338, 219)};
inline constexpr Panel kScorePanel{"cua99_1.GGP", rectAt(102, 159, 360, 194)};
inline constexpr Panel kSoundPanel{"sonido.ggp", rectAt(233, 177, 174, 126)};
inline constexpr Panel kFarewellPanel{"cuafin01.GGP", rectAt(230, 201, 211, 92)};
inline constexpr Rect kHelpPage = rectAt(150, 105, 271, 188);

// The screen under each panel is saved in bands of whole lines, each small
// enough for the game's work buffers.
inline constexpr auto kViewerBands = bandsOf<3>(kViewerPanel.place, {73, 70});
inline constexpr auto kStartingSideBands = bandsOf<2>(kStartingSidePanel.place, {81});
inline constexpr auto kComputerBoardBands = bandsOf<3>(kComputerBoardPanel.place, {78, 78});
inline constexpr auto kScoreBands = bandsOf<2>(kScorePanel.place, {181});
inline constexpr auto kHelpBands = bandsOf<2>(kHelpPage, {96});

// The viewer.
inline constexpr Point kViewerPortrait{147, 132};
inline constexpr Rect kViewerClose{409, 135, 439, 164};
// Where the pointer waits for the character to show.
inline constexpr Point kViewerPointerStart{281, 264};
// The viewer's twelve attributes: sex, hair, eyes, subject, religious, then
// beard, moustache, fat, very short, glasses, veteran and funny.
inline constexpr std::array<TextField, 12> kViewerFields{{
    {10, 40, 6},
    {11, 40, 10},
    {12, 40, 10},
    {13, 40, 8},
    {14, 40, 2},
    {16, 26, 2},
    {17, 26, 2},
    {16, 35, 2},
    {17, 35, 2},
    {16, 44, 2},
    {17, 44, 2},
    {16, 53, 2},
}};

// The computer's board: the mark and the little faces of its grid.
inline constexpr Rect kBoardMark{403, 114, 434, 158};
constexpr Point boardPanelPlace(int character) {
    const int r = (character - 1) / kBoardColumns, c = character - kBoardColumns * r;
    return {96 + 35 * c, 114 + 48 * r};
}
inline constexpr Rect kBoardPanelClose{401, 267, 439, 305};

// The score panel: three rows, a number of up to three digits right-aligned
// with a blank on each side.
inline constexpr Rect kScoreClose{404, 167, 435, 198};
inline constexpr std::array<int, 3> kScoreRows{16, 17, 19};
constexpr int scoreLastColumn(int level) {
    return 4 * level + 22;
}
inline constexpr int kScoreTotalColumn = 54;
constexpr TextField scoreCells(int row, int lastColumn) {
    return {row, lastColumn - 3, 5};
}

// The sound panel: two switch boxes closed by colour 8, and its close
// button, which the game tests here and draws as button entry 45.
inline constexpr Rect kTunesBox{250, 232, 264, 246};
inline constexpr Rect kSongsBox{250, 264, 264, 278};
inline constexpr Point kTunesFill{257, 238};
inline constexpr Point kSongsFill{257, 270};
inline constexpr Rect kSoundPanelClose{360, 184, 396, 214};

// The help pages' buttons, the same on every page.
inline constexpr Rect kHelpNext{388, 261, 413, 286};
inline constexpr Rect kHelpBack{360, 261, 385, 286};

// ---- Speech bubbles ----

inline constexpr int kBubbleWidth = 119;
inline constexpr int kBubbleHeight = 95;

// One line of a speech bubble's text: where it starts relative to the
// phrase's column and how many characters it holds.
struct BubbleLine {
    int columnOffset = 0, characters = 0;
};
inline constexpr std::array<BubbleLine, 3> kBubbleLines{{{0, 9}, {-1, 12}, {-1, 11}}};

// ---- The closing song's strips across each row of faces ----

inline constexpr std::array<Rect, 4> kSingingStrips{{
    rectAt(52, 96, 458, 36),
    rectAt(54, 194, 458, 33),
    rectAt(47, 293, 479, 33),
    rectAt(51, 381, 462, 92),
}};

}  // namespace zk
