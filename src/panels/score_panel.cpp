// The score panel: rounds played, rounds won and the percentage won, per
// playing level and in total.
#include <array>
#include <numeric>
#include <string>

#include "board/saved_bands.h"
#include "images/pictures.h"
#include "panels/panels.h"
#include "state/palette_roles.h"
#include "ui/buttons.h"
#include "ui/pointer.h"

namespace zk {
namespace {

constexpr Rect kPlace = kScorePanel.place;
constexpr int kPlayedRow = kScoreRows[0], kWonRow = kScoreRows[1], kPercentRow = kScoreRows[2];
// Past this many rounds the record starts again, so no number outgrows its
// three columns.
constexpr int kMostRounds = 999;

// A blank, the digits, a blank: the last digit lands in lastDigitColumn.
void printRightAligned(Game& g, int row, int lastDigitColumn, int number) {
    const std::string digits = std::to_string(number);
    g.m.moveTextCursor(row, lastDigitColumn - static_cast<int>(digits.size()));
    g.m.printText(" " + digits + " ", false);
}

// Nothing played shows 0, without dividing.
int percentage(int won, int played) {
    return played == 0 ? 0 : 100 * won / played;
}

void printColumn(Game& g, int lastDigitColumn, int played, int won) {
    printRightAligned(g, kPlayedRow, lastDigitColumn, played);
    printRightAligned(g, kWonRow, lastDigitColumn, won);
    printRightAligned(g, kPercentRow, lastDigitColumn, percentage(won, played));
}

void printScores(Game& g) {
    auto& played = g.s.roundsPlayed;
    auto& won = g.s.playerWins;
    if (std::accumulate(played.begin() + 1, played.end(), 0) > kMostRounds) {
        played.fill(0);
        won.fill(0);
    }
    for (int s = 1; s <= kLevels; ++s) {
        g.m.setTextColour(s % 2 == 1 ? kOddLevelScoreColour : kEvenLevelScoreColour);
        printColumn(g, scoreLastColumn(s), played[s], won[s]);
    }
    g.m.setTextColour(kTotalScoreColour);
    printColumn(g, kScoreTotalColumn, std::accumulate(played.begin() + 1, played.end(), 0),
                std::accumulate(won.begin() + 1, won.end(), 0));
}

SavedBands openScorePanel(Game& g) {
    const PointerHidden hidden(g);
    SavedBands background(g, kPlace.x1, kPlace.x2, kScoreBands);
    showPicturePiece(g, kPlace.x1, kPlace.y1, kPlace.width(), kPlace.height(),
                     g.s.dataDir + "imagenes\\cua99_");
    printScores(g);
    limitPointer(g, kPlace);
    return background;
}

}  // namespace

void scorePanel(Game& g) {
    waitForRelease(g);
    const SavedBands background = openScorePanel(g);
    clickCloseBox(g, kScoreClose);
    closePanel(g, background, kScreen);
}

}  // namespace zk
