// The entries of the button table by what each one is, the ids the hit test
// reports for the main screen's buttons, and the numbering that ties them to
// levels and questions. buttonFlag keeps each entry's on/off state under the
// entry's own number.
#pragma once

namespace zk {

enum ButtonEntry : int {
    kAutoFoldEntry = 1,
    kAutoAnswerEntry = 2,
    kAutoChooseEntry = 3,
    kComputerBoardEntry = 4,
    kScoreEntry = 5,
    kSoundEntry = 6,
    kFirstLevelEntry = 7,  // level 1, up to level 6 at entry 12
    kLastLevelEntry = 12,
    kHelpEntry = 13,
    kLeaveEntry = 14,
    kFirstQuestionEntry = 15,  // question 1, up to question 21 at entry 35
    kLastQuestionEntry = 35,
    kViewerEntry = 36,
    kGuessEntry = 37,
    // Not on the main screen: the starting-side panel's options and its
    // accept button, placed on that panel, and the sound panel's close
    // button. The hit test never reports them.
    kPlayerStartsEntry = 40,
    kComputerStartsEntry = 41,
    kAlternateStartEntry = 42,
    kRandomStartEntry = 43,
    kAcceptSideEntry = 44,
    kSoundCloseEntry = 45,
};

// A main-screen button's id is 100 + its entry: what hitTest reports and
// dispatchButton takes.
constexpr int buttonId(int entry) {
    return 100 + entry;
}
constexpr int entryOf(int id) {
    return id - 100;
}

enum ButtonId : int {
    kAutoFoldButton = buttonId(kAutoFoldEntry),
    kAutoAnswerButton = buttonId(kAutoAnswerEntry),
    kAutoChooseButton = buttonId(kAutoChooseEntry),
    kComputerBoardButton = buttonId(kComputerBoardEntry),
    kScoreButton = buttonId(kScoreEntry),
    kSoundButton = buttonId(kSoundEntry),
    kFirstLevelButton = buttonId(kFirstLevelEntry),
    kLastLevelButton = buttonId(kLastLevelEntry),
    kHelpButton = buttonId(kHelpEntry),
    kLeaveButton = buttonId(kLeaveEntry),
    kFirstQuestionButton = buttonId(kFirstQuestionEntry),
    kLastQuestionButton = buttonId(kLastQuestionEntry),
    kViewerButton = buttonId(kViewerEntry),
    kGuessButton = buttonId(kGuessEntry),
};

constexpr int levelEntry(int level) {
    return kFirstLevelEntry - 1 + level;
}
constexpr int levelOfEntry(int entry) {
    return entry - kFirstLevelEntry + 1;
}
constexpr int questionEntry(int q) {
    return kFirstQuestionEntry - 1 + q;
}
constexpr int questionOfEntry(int entry) {
    return entry - kFirstQuestionEntry + 1;
}
constexpr int questionButton(int q) {
    return buttonId(questionEntry(q));
}

constexpr bool isSwitchButton(int id) {
    return id >= kAutoFoldButton && id <= kAutoChooseButton;
}
constexpr bool isLevelButton(int id) {
    return id >= kFirstLevelButton && id <= kLastLevelButton;
}
constexpr bool isQuestionButton(int id) {
    return id >= kFirstQuestionButton && id <= kLastQuestionButton;
}
// The switches, the levels, the panels, the help, leaving and the viewer:
// every phase of a round passes these on to the dispatcher.
constexpr bool isAnyPhaseButton(int id) {
    return (id >= kAutoFoldButton && id <= kLeaveButton) || id == kViewerButton;
}

}  // namespace zk
