// Where everything stands: every rectangle the pictures draw and the game
// reads, in one place, so that a picture and its rectangle files cannot
// drift apart.
#pragma once

#include <array>
#include <string_view>

#include "studio/paint.h"

namespace zk::studio {

// Inclusive corners, as the rectangle files store them.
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

inline constexpr Rect kScreen{0, 0, 639, 479};

// ---- The board ----

inline constexpr int kBoardColumns = 7;
inline constexpr int kBoardRows = 4;
inline constexpr int kFaceWidth = 67;
inline constexpr int kFaceHeight = 92;

// Top-left pixel of portrait 1..28.
constexpr Point portraitOrigin(int character) {
    return {27 + 74 * ((character - 1) % kBoardColumns),
            72 + 98 * ((character - 1) / kBoardColumns)};
}
// A card reaches four pixels beyond its portrait; neighbouring cards share
// their outline.
constexpr Rect cardOf(Point portrait) {
    return {portrait.x - 4, portrait.y - 4, portrait.x + 70, portrait.y + 94};
}

// Clicks here look only for portraits, never for buttons.
inline constexpr Rect kBoardArea{23, 68, 541, 460};
inline constexpr Rect kCardSlot{552, 68, 626, 166};

// ---- The top of the screen ----

inline constexpr Rect kStatusLine{32, 16, 383, 31};
inline constexpr Rect kAnswerStrip{25, 10, 391, 32};
inline constexpr Rect kEndOfTurnStrip{25, 28, 391, 49};
// The mouse and clock icons, put at (371, 40); the mouse's buttons are
// painted from (375, 44) and (381, 44).
inline constexpr Rect kIndicator = rectAt(371, 40, 19, 26);
inline constexpr Point kLeftMouseButtonFill{375, 44};
inline constexpr Point kRightMouseButtonFill{381, 44};

// ---- The rectangle files ----

inline constexpr int kButtonEntries = 45;
inline constexpr int kMainButtons = 37;
inline constexpr int kDialogEntries = 28;

// The question buttons in three columns of seven, in the catalogue's order.
constexpr Rect questionButton(int question) {
    const int column = (question - 1) % 3, row = (question - 1) / 3;
    return rectAt(544 + 32 * column, 186 + 32 * row, 30, 30);
}

constexpr Rect levelButton(int level) {
    return rectAt(440 + 25 * (level - 1), 6, 24, 26);
}

// corboton.dat. Entries 40..44 are relative to the starting-side panel;
// 45 is the sound panel's close button, on the screen; 38 and 39 are unused.
constexpr std::array<Rect, kButtonEntries> buttonTable() {
    std::array<Rect, kButtonEntries> table{};
    const auto entry = [&table](int number) -> Rect& {
        return table[static_cast<std::size_t>(number - 1)];
    };
    entry(1) = rectAt(6, 50, 104, 17);    // 101 automatic folding
    entry(2) = rectAt(113, 50, 124, 17);  // 102 automatic answers
    entry(3) = rectAt(240, 50, 124, 17);  // 103 random choice of the player's character
    entry(4) = rectAt(396, 35, 64, 30);   // 104 the computer's board
    entry(5) = rectAt(462, 35, 56, 30);   // 105 score
    entry(6) = rectAt(520, 35, 56, 30);   // 106 sound
    entry(13) = rectAt(592, 6, 46, 26);   // 113 help
    entry(14) = rectAt(578, 35, 60, 30);  // 114 leave
    // 107..112 the levels, 115..135 the questions
    for (int level = 1; level <= 6; ++level) entry(6 + level) = levelButton(level);
    for (int q = 1; q <= 21; ++q) entry(14 + q) = questionButton(q);
    entry(36) = rectAt(544, 446, 94, 32);  // 136 character viewer
    entry(37) = rectAt(544, 412, 94, 32);  // 137 guess
    entry(40) = rectAt(10, 24, 179, 21);   // the player starts
    entry(41) = rectAt(10, 47, 179, 21);   // the computer starts
    entry(42) = rectAt(10, 70, 179, 21);   // in turn
    entry(43) = rectAt(10, 93, 179, 21);   // a coin toss every round
    entry(44) = rectAt(60, 118, 79, 22);   // accept
    entry(45) = {360, 184, 396, 214};      // close the sound panel
    return table;
}
inline constexpr std::array<Rect, kButtonEntries> kButtonTable = buttonTable();

constexpr const Rect& buttonEntry(int entry) {
    return kButtonTable[static_cast<std::size_t>(entry - 1)];
}

// corcdlg.dat: option places of the question panels. Options stand one
// under another, 24 pixels apart; entries 1..4 are the first four places of
// a panel, entries 5..16 the twelve places of the second panel, whose fifth
// place (entry 9) is also the fifth option of the hair panel.
inline constexpr int kOptionTop = 20;
inline constexpr int kOptionPitch = 24;
constexpr Rect optionPlace(int index) {
    return {8, kOptionTop + kOptionPitch * index, 192, kOptionTop + kOptionPitch * index + 23};
}
constexpr std::array<Rect, kDialogEntries> dialogTable() {
    std::array<Rect, kDialogEntries> table{};
    for (int place = 0; place < 4; ++place)
        table[static_cast<std::size_t>(place)] = optionPlace(place);
    for (int place = 0; place < 12; ++place)
        table[static_cast<std::size_t>(4 + place)] = optionPlace(place);
    return table;
}
inline constexpr std::array<Rect, kDialogEntries> kDialogTable = dialogTable();
constexpr const Rect& dialogEntry(int entry) {
    return kDialogTable[static_cast<std::size_t>(entry - 1)];
}
// What the game clicks and hatches: the option place shrunk by 4 pixels.
constexpr Rect optionClickArea(int entry) {
    return dialogEntry(entry).shrunk(4);
}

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

// The viewer.
inline constexpr Point kViewerPortrait{147, 132};
inline constexpr Rect kViewerClose{409, 135, 439, 164};
// The computer's board: the mark and the little faces of its grid.
inline constexpr Rect kBoardMark{403, 114, 434, 158};
constexpr Point boardPanelPlace(int character) {
    const int r = (character - 1) / kBoardColumns, c = character - kBoardColumns * r;
    return {96 + 35 * c, 114 + 48 * r};
}
inline constexpr Rect kBoardPanelClose{401, 267, 439, 305};
inline constexpr Rect kScoreClose{404, 167, 435, 198};
// The sound panel: two switch boxes closed by colour 8.
inline constexpr Rect kTunesBox{250, 232, 264, 246};
inline constexpr Rect kSongsBox{250, 264, 264, 278};
inline constexpr Point kTunesFill{257, 238};
inline constexpr Point kSongsFill{257, 270};
// The help pages' buttons, the same on every page.
inline constexpr Rect kHelpNext{388, 261, 413, 286};
inline constexpr Rect kHelpBack{360, 261, 385, 286};

// ---- Text cells the game prints into (row, first column, cells) ----

struct TextField {
    int row = 0, column = 0, cells = 0;
    constexpr Rect pixels() const {
        return rectAt(8 * (column - 1), 16 * (row - 1), 8 * cells, 16);
    }
};

// The viewer's twelve attributes, in the order of the labels.
inline constexpr std::array<TextField, 12> kViewerFields{{
    {10, 40, 6},
    {11, 40, 10},
    {12, 40, 10},
    {13, 40, 8},
    {14, 40, 2},  // sex hair eyes subject religious
    {16, 26, 2},
    {17, 26, 2},  // beard moustache
    {16, 35, 2},
    {17, 35, 2},  // fat very short
    {16, 44, 2},
    {17, 44, 2},  // glasses veteran
    {16, 53, 2},  // funny
}};

// The score grid: three rows, a number of up to three digits right-aligned
// with a blank on each side.
inline constexpr std::array<int, 3> kScoreRows{16, 17, 19};
constexpr int scoreLastColumn(int level) {
    return 4 * level + 22;
}
inline constexpr int kScoreTotalColumn = 54;
constexpr TextField scoreCells(int row, int lastColumn) {
    return {row, lastColumn - 3, 5};
}

// ---- The closing song's strips across each row of faces ----

inline constexpr std::array<Rect, 4> kSingingStrips{{
    rectAt(52, 96, 458, 36),
    rectAt(54, 194, 458, 33),
    rectAt(47, 293, 479, 33),
    rectAt(51, 381, 462, 92),
}};

}  // namespace zk::studio
