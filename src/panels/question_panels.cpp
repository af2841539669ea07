// The chain of question panels opened with the right button: a small menu,
// the questions that stand alone, and the hair, eye and subject groups. A
// panel only reports its choice in panelChoice; the caller acts on it.
#include <string>
#include <vector>

#include "images/pictures.h"
#include "panels/guesses.h"
#include "panels/panels.h"
#include "sound/sound.h"
#include "ui/buttons.h"
#include "ui/pointer.h"

namespace zk {

namespace {

struct PanelLook {
    Rect place;
    const char* picture = "";
    bool waitsForRelease = false;  // the later panels read a button still held
    int rightButtonChoice = 0;     // one step back
};

// By panel number, from the menu to the subjects.
constexpr PanelLook kPanels[] = {
    {},
    {kMenuPanel.place, "imagenes\\cua11_", true, kChoiceClosed},
    {kQuestionPanel.place, "imagenes\\cua55_", true, kMenuPanelNumber},
    {kHairPanel.place, "imagenes\\cua44_", false, kQuestionsPanelNumber},
    {kEyesPanel.place, "imagenes\\cua22_", false, kQuestionsPanelNumber},
    {kSubjectPanel.place, "imagenes\\cua33_", false, kQuestionsPanelNumber},
};

struct Option {
    int entry = 0;  // of DialogTable
    int choice = 0;
    bool open = true;  // hatched and refused when false
};

bool asked(const Game& g, int q) {
    return g.s.playerAsked[q] == 1;
}

bool allAsked(const Game& g, int first, int last) {
    for (int q = first; q <= last; ++q)
        if (!asked(g, q)) return false;
    return true;
}

Option questionOption(const Game& g, int entry, int q) {
    return {entry, questionChoice(q), !asked(g, q)};
}

// A panel on the screen: the rectangle under it saved, the pointer held
// inside, the hatching of what cannot be chosen decided once as it opens.
class OpenPanel {
public:
    OpenPanel(Game& g, int number, std::vector<Option> options)
        : g_(g), look_(kPanels[number]), number_(number), options_(std::move(options)) {
        if (look_.waitsForRelease) waitForRelease(g_);
        const PointerHidden hidden(g_);
        const Rect& place = look_.place;
        limitPointer(g_, place);
        saved_ = g_.m.captureBlock(place.x1, place.y1, place.x2, place.y2);
        showPicturePiece(g_, place.x1, place.y1, place.width(), place.height(),
                         g_.s.dataDir + look_.picture);
        for (const Option& option : options_) {
            if (option.open) continue;
            const Rect area = clickArea(option);
            g_.m.putBlock(area.x1, area.y1, g_.s.hatchPattern, PutAction::Or);
        }
    }

    // The choice, acted on as soon as a button is seen down.
    int readChoice() {
        for (;;) {
            pollMouse(g_);
            const int mask = g_.s.mouse.buttons;
            if (mask == 0) continue;
            if (mask == 2) {
                if (number_ == kMenuPanelNumber) waitForRelease(g_);
                return look_.rightButtonChoice;
            }
            // The first panel takes the left button alone.
            if (number_ == kMenuPanelNumber && mask != 1) continue;
            if (const int choice = optionUnderPointer(); choice != 0) return choice;
        }
    }

    // Puts the screen back and, unless told otherwise, gives the pointer
    // the whole screen again.
    void close(bool freePointer = true) {
        const PointerHidden hidden(g_);
        g_.m.putBlock(look_.place.x1, look_.place.y1, saved_, PutAction::Replace);
        if (freePointer) freeThePointer(g_);
    }

    static void freeThePointer(Game& g) { limitPointer(g, kScreen); }

private:
    // An option's rectangle is relative to the panel; it is clicked and
    // hatched a little inside it.
    Rect clickArea(const Option& option) const {
        return g_.s.dialogTable[option.entry]
            .moved(look_.place.x1, look_.place.y1)
            .shrunk(kOptionBorder);
    }

    // Options are tried in order; a closed one under the pointer refuses
    // and the next is tried.
    int optionUnderPointer() {
        for (const Option& option : options_) {
            if (pointInRect(g_, clickArea(option)) == 0) continue;
            if (option.open) return option.choice;
            playRefusal(g_);
        }
        return 0;
    }

    Game& g_;
    PanelLook look_;
    int number_;
    std::vector<Option> options_;
    ImageBlock saved_;
};

void runPanel(Game& g, int number, std::vector<Option> options) {
    OpenPanel panel(g, number, std::move(options));
    g.s.panelChoice = panel.readChoice();
    panel.close();
}

}  // namespace

void questionPanel1(Game& g, MenuMode mode) {
    const bool playersTurn = mode == MenuMode::playersTurn;
    OpenPanel panel(g, kMenuPanelNumber,
                    {{1, kQuestionsPanelNumber, playersTurn},
                     {3, kChoiceGuessed, playersTurn},
                     {4, kChoiceLeave, true},
                     {2, kChoiceAnswerForMe, !playersTurn}});
    g.s.panelChoice = panel.readChoice();
    if (g.s.panelChoice != kChoiceGuessed) {
        panel.close();
        return;
    }
    // The guess is the one choice a panel plays out itself.
    panel.close(false);
    playerGuess(g);
    OpenPanel::freeThePointer(g);
}

void questionPanel2(Game& g) {
    std::vector<Option> options = {questionOption(g, 5, 1),
                                   {6, kHairPanelNumber, !allAsked(g, 2, 6)},
                                   {7, kEyesPanelNumber, !allAsked(g, 7, 9)}};
    // Entries 8 to 15 hold questions 10 to 17.
    for (int q = 10; q <= 17; ++q) options.push_back(questionOption(g, q - 2, q));
    options.push_back({16, kSubjectsPanelNumber, !allAsked(g, 18, 21)});
    runPanel(g, kQuestionsPanelNumber, std::move(options));
}

void questionPanel3(Game& g) {
    runPanel(g, kHairPanelNumber,
             {questionOption(g, 1, 2), questionOption(g, 2, 3), questionOption(g, 3, 4),
              questionOption(g, 4, 5), questionOption(g, 9, 6)});
}

void questionPanel4(Game& g) {
    runPanel(g, kEyesPanelNumber,
             {questionOption(g, 1, 7), questionOption(g, 2, 8), questionOption(g, 3, 9)});
}

void questionPanel5(Game& g) {
    runPanel(g, kSubjectsPanelNumber,
             {questionOption(g, 1, 18), questionOption(g, 2, 19), questionOption(g, 3, 20),
              questionOption(g, 4, 21)});
}

}  // namespace zk
