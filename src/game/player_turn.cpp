// The player's turn: one question (by button or from the panels) or a
// guess, then the portraits folded until the player ends the turn.
#include "board/board.h"
#include "game/rounds.h"
#include "machine/cp850.h"
#include "panels/dispatcher.h"
#include "panels/panels.h"
#include "sound/sound.h"
#include "ui/bubbles.h"
#include "ui/buttons.h"
#include "ui/pointer.h"
#include "ui/status.h"

namespace zk {

using namespace literals;

namespace {

// How the asking phase ended.
enum Done { kGoesOn = 0, kAskedFromPanels = 1, kGuessed = 2 };

// Keys typed during the player's turn are read and dropped: only the mouse
// acts. Ten seconds without a press set the portraits chattering.
void waitForPressDroppingKeys(Game& g) {
    g.s.idleDeadline = timeInTenSeconds(g);
    do {
        (void)g.m.readKey();
        pollMouse(g);
        if (g.m.timeOfDay() == g.s.idleDeadline) idleChatter(g);
    } while (g.s.mouse.buttons == 0);
}

void clickPortrait(Game& g, int id) {
    if (g.s.autoFoldFlag() == 0)
        togglePortrait(g, id);
    else
        playRefusal(g);
}

// Follows the chain of question panels from the first one.
Done followQuestionPanels(Game& g) {
    waitForRelease(g);
    g.s.panelChoice = kMenuPanelNumber;
    while (g.s.panelChoice != kChoiceClosed) {
        const int choice = g.s.panelChoice;
        if (choice == kMenuPanelNumber)
            questionPanel1(g, MenuMode::playersTurn);
        else if (choice == kQuestionsPanelNumber)
            questionPanel2(g);
        else if (choice == kHairPanelNumber)
            questionPanel3(g);
        else if (choice == kEyesPanelNumber)
            questionPanel4(g);
        else if (choice == kSubjectsPanelNumber)
            questionPanel5(g);
        else if (choice == kChoiceGuessed)
            return kGuessed;  // the panel has played the guess out
        else if (choice == kChoiceLeave)
            closingSequence(g);
        else if (isQuestionChoice(choice)) {
            dispatchButton(g, questionButton(questionOfChoice(choice)));
            return kAskedFromPanels;
        }
    }
    return kGoesOn;
}

Done askingPhase(Game& g) {
    for (;;) {
        waitForPressDroppingKeys(g);
        clearSpeechBubble(g);
        const int mask = g.s.mouse.buttons;
        if (mask == 1) {
            hitTest(g);
            const int id = g.s.hitId;
            if (isQuestionButton(id)) {
                if (g.s.buttonFlag[entryOf(id)] != 0) {
                    playRefusal(g);
                    continue;
                }
                dispatchButton(g, id);
                return kGoesOn;
            }
            if (isAnyPhaseButton(id))
                dispatchButton(g, id);
            else if (id == kGuessButton) {
                dispatchButton(g, id);
                return kGuessed;
            } else if (isPortrait(id))
                clickPortrait(g, id);
        } else if (mask == 2) {
            if (const Done done = followQuestionPanels(g); done != kGoesOn) return done;
        } else if (mask == 3) {
            startingSidePanel(g);
        }
    }
}

void answerPhase(Game& g, Done done) {
    for (;;) {
        if (g.s.autoFoldFlag() == 1) applyFolds(g);
        if (done == kGuessed) return;
        waitForPressDroppingKeys(g);
        clearSpeechBubble(g);
        const int mask = g.s.mouse.buttons;
        if (pointInRect(g, kEndOfTurnStrip) == 1 || mask == 2) return;
        if (mask == 1) {
            hitTest(g);
            const int id = g.s.hitId;
            if (isQuestionButton(id))
                playRefusal(g);  // one question a turn
            else if (isPortrait(id))
                clickPortrait(g, id);
            else if (isAnyPhaseButton(id))
                dispatchButton(g, id);
            else if (id == kGuessButton) {
                dispatchButton(g, id);
                done = kGuessed;
            }
        } else if (mask == 3) {
            startingSidePanel(g);
        }
    }
}

}  // namespace

void playerTurn(Game& g) {
    setIndicator(g, Indicator::leftButton);
    showStatus(g, "...TE TOCA A TI..."_cp);
    answerPhase(g, askingPhase(g));
}

}  // namespace zk
