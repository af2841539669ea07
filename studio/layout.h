// The rectangles the studio writes into the rectangle files, which the game
// reads instead of knowing them: the main screen's buttons, the starting-side
// panel's options and the question panels' option places. Every place the
// game knows itself is in state/layout.h.
#pragma once

#include <array>

#include "state/buttons.h"
#include "state/layout.h"

namespace zk::studio {

// ---- The rectangle files ----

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
    entry(kAutoFoldEntry) = rectAt(6, 50, 104, 17);
    entry(kAutoAnswerEntry) = rectAt(113, 50, 124, 17);
    entry(kAutoChooseEntry) = rectAt(240, 50, 124, 17);
    entry(kComputerBoardEntry) = rectAt(396, 35, 64, 30);
    entry(kScoreEntry) = rectAt(462, 35, 56, 30);
    entry(kSoundEntry) = rectAt(520, 35, 56, 30);
    entry(kHelpEntry) = rectAt(592, 6, 46, 26);
    entry(kLeaveEntry) = rectAt(578, 35, 60, 30);
    for (int level = 1; level <= 6; ++level) entry(levelEntry(level)) = levelButton(level);
    for (int q = 1; q <= 21; ++q) entry(questionEntry(q)) = questionButton(q);
    entry(kViewerEntry) = rectAt(544, 446, 94, 32);
    entry(kGuessEntry) = rectAt(544, 412, 94, 32);
    entry(kPlayerStartsEntry) = rectAt(10, 24, 179, 21);
    entry(kComputerStartsEntry) = rectAt(10, 47, 179, 21);
    entry(kAlternateStartEntry) = rectAt(10, 70, 179, 21);
    entry(kRandomStartEntry) = rectAt(10, 93, 179, 21);
    entry(kAcceptSideEntry) = rectAt(60, 118, 79, 22);
    entry(kSoundCloseEntry) = kSoundPanelClose;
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
// What the game clicks and hatches.
constexpr Rect optionClickArea(int entry) {
    return dialogEntry(entry).shrunk(kOptionBorder);
}

}  // namespace zk::studio
