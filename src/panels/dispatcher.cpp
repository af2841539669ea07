// A click on a main-screen button turned into its action: a switch, a
// level, a question to the computer's character, or one of the screens.
#include "panels/dispatcher.h"

#include "board/board.h"
#include "board/saved_bands.h"
#include "characters/characters.h"
#include "machine/cp850.h"
#include "panels/guesses.h"
#include "panels/panels.h"
#include "sound/sound.h"
#include "ui/buttons.h"
#include "ui/pointer.h"
#include "ui/status.h"

namespace zk {

using namespace literals;

namespace {

// The button looks pressed for as long as the mouse button is held.
void clickButton(Game& g, int entry) {
    pressButton(g, entry, 0, 0);
    waitForRelease(g);
    releaseButton(g, entry, 0, 0);
}

// A switch that is on stays drawn pressed.
void flipSwitch(Game& g, int entry) {
    waitForRelease(g);
    int& flag = g.s.buttonFlag[entry];
    if (flag == 0) {
        flag = 1;
        pressButton(g, entry, 0, 0);
        if (entry == kAutoFoldEntry) applyFolds(g);
    } else {
        flag = 0;
        releaseButton(g, entry, 0, 0);
    }
}

void selectLevel(Game& g, int entry) {
    waitForRelease(g);
    auto& flags = g.s.buttonFlag;
    if (flags[entry] == 1) {
        playRefusal(g);
        return;
    }
    for (int previous = kFirstLevelEntry; previous <= kLastLevelEntry; ++previous) {
        if (flags[previous] != 1) continue;
        releaseButton(g, previous, 0, 0);
        flags[previous] = 0;
        break;
    }
    pressButton(g, entry, 0, 0);
    flags[entry] = 1;
    g.s.skillLevel = levelOfEntry(entry);
}

// The answer for the computer's character rules out, on the player's side,
// every character not yet ruled out that answers otherwise.
void askQuestion(Game& g, int entry) {
    GameState& s = g.s;
    const int q = questionOfEntry(entry);
    waitForRelease(g);
    pressButton(g, entry, 0, 0);  // stays pressed until the end of the round
    showQuestion(g, q);
    s.buttonFlag[entry] = 1;
    s.playerAsked[q] = 1;
    g.m.waitSeconds(1);
    g.m.flushKeyboard();
    const int answer = answerQuestion(g, q, s.computerSecret).value();
    if (q == 1)
        showStatus(g, answer == 1 ? "HOMBRE"_cp : "MUJER"_cp);
    else
        showStatus(g, answer == 1 ? "¡ SI !"_cp : "NO"_cp);
    setIndicator(g, Indicator::rightButton);
    for (int i = 1; i <= kCharacters; ++i)
        if (s.ruledOut[i] == 0 && answerQuestion(g, q, i).value() != answer) s.ruledOut[i] = 1;
}

// The viewer writes over the strip below the status line; it is put back.
void viewCharacter(Game& g) {
    constexpr Rect kStrip = kEndOfTurnStrip;
    const ImageBlock strip = [&] {
        const PointerHidden hidden(g);
        return g.m.captureBlock(kStrip.x1, kStrip.y1, kStrip.x2, kStrip.y2);
    }();
    clickButton(g, kViewerEntry);
    characterViewer(g);
    const PointerHidden hidden(g);
    g.m.putBlock(kStrip.x1, kStrip.y1, strip, PutAction::Replace);
}

// The help pages run in their own part of the screen, each naming the page
// to show next until one asks to leave.
void showHelp(Game& g) {
    clickButton(g, kHelpEntry);
    const SavedBands helpArea = [&] {
        const PointerHidden hidden(g);
        limitPointer(g, kHelpPage);
        return SavedBands(g, kHelpPage.x1, kHelpPage.x2, kHelpBands);
    }();
    int& page = g.s.currentHelpPage;
    page = 1;
    while (page != 0) {
        if (page == 1) showHelpPage1(g);
        if (page == 2) showHelpPage2(g);
        if (page == 3) showHelpPage3(g);
        if (page == 4) showHelpPage4(g);
    }
    const PointerHidden hidden(g);
    limitPointer(g, kScreenAndEdge);
    helpArea.restore();
}

}  // namespace

void dispatchButton(Game& g, int id) {
    const int entry = entryOf(id);
    if (isSwitchButton(id)) {
        flipSwitch(g, entry);
    } else if (id == kComputerBoardButton) {
        clickButton(g, entry);
        computerBoardPanel(g);
    } else if (id == kScoreButton) {
        clickButton(g, entry);
        scorePanel(g);
    } else if (id == kSoundButton) {
        clickButton(g, entry);
        soundSettingsPanel(g);
    } else if (isLevelButton(id)) {
        selectLevel(g, entry);
    } else if (id == kHelpButton) {
        showHelp(g);
    } else if (id == kLeaveButton) {
        clickButton(g, entry);
        closingSequence(g);
    } else if (isQuestionButton(id) && g.s.buttonFlag[entry] == 0) {
        askQuestion(g, entry);
    } else if (id == kViewerButton) {
        viewCharacter(g);
    } else if (id == kGuessButton) {
        clickButton(g, entry);
        playerGuess(g);
    }
}

}  // namespace zk
