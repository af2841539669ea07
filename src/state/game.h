// The game's shared state and the context every routine receives: the
// machine, the variables that several routines share (numbered from 1 as
// the game numbers its tables, slot 0 unused) and the resources loaded at
// start-up.
#pragma once

#include <array>
#include <string>

#include "machine/image_block.h"
#include "machine/machine.h"
#include "state/buttons.h"
#include "state/layout.h"

namespace zk {

// One character's 13 fixed-width, blank-padded fields. Before the character
// file is read every field holds zero bytes, which match no answer.
struct CharacterRecord {
    std::string name = std::string(15, '\0');
    std::string sex = std::string(6, '\0');
    std::string hair = std::string(10, '\0');
    std::string eyes = std::string(10, '\0');
    std::string glasses = std::string(2, '\0');
    std::string moustache = std::string(2, '\0');
    std::string beard = std::string(2, '\0');
    std::string fat = std::string(2, '\0');
    std::string veryShort = std::string(2, '\0');
    std::string funny = std::string(2, '\0');
    std::string veteran = std::string(2, '\0');
    std::string religious = std::string(2, '\0');
    std::string subject = std::string(8, '\0');
};

// The pointer and buttons as last polled: 1 left, 2 right, 3 both.
struct MouseState {
    int x = 0, y = 0, buttons = 0;
};

inline constexpr int kCharacters = 28;
inline constexpr int kQuestions = 21;
inline constexpr int kLevels = 6;

// What the hit test reports for a portrait: the character's number.
constexpr bool isPortrait(int id) {
    return id >= 1 && id <= kCharacters;
}

// A side of the round, under the letter the game has always given it: "J"
// the player (jugador), "O" the computer (ordenador); none before the first
// round.
enum class Side : char { none = '\0', player = 'J', computer = 'O' };

// A sound setting, kept as the game always kept it: "S" on (si), "N" off.
enum class SoundSwitch : char { on = 'S', off = 'N' };

// The picture beside the status line: the mouse with its left button
// painted ("RATON1"), with its right button painted ("RATON2"), or the clock
// ("RELOJ"); none before the first is shown.
enum class Indicator { none, leftButton, rightButton, clockFace };

// The question panels, by the number panelChoice gives the one to show next.
enum QuestionPanelNumber : int {
    kMenuPanelNumber = 1,
    kQuestionsPanelNumber = 2,
    kHairPanelNumber = 3,
    kEyesPanelNumber = 4,
    kSubjectsPanelNumber = 5,
};
// What else a question panel reports in panelChoice; a question q chosen is
// 100 + q.
enum PanelChoice : int {
    kChoiceClosed = 0,
    kChoiceGuessed = 6,  // the guess has been played out
    kChoiceLeave = 7,
    kChoiceAnswerForMe = 8,
};
constexpr int questionChoice(int q) {
    return 100 + q;
}
constexpr bool isQuestionChoice(int choice) {
    return choice > 100;
}
constexpr int questionOfChoice(int choice) {
    return choice - 100;
}

struct GameState {
    std::string dataDir;
    std::array<CharacterRecord, kCharacters + 1> characterTable{};
    MouseState mouse;
    int hitId = 0;
    int skillLevel = 1;
    int computerSecret = 0;
    int playerSecret = 0;
    bool roundOver = false;
    Side lastStarter = Side::none;
    std::array<int, kButtonEntries + 1> buttonFlag{};

    // Per round, cleared by endRound.
    std::array<int, kCharacters + 1> ruledOut{};
    std::array<int, kCharacters + 1> shownFolded{};
    std::array<int, kQuestions + 1> playerAsked{};
    std::array<int, kCharacters + 1> computerRuledOut{};
    std::array<int, kQuestions + 1> computerAsked{};

    std::array<int, kLevels + 1> roundsPlayed{};
    std::array<int, kLevels + 1> playerWins{};
    int panelChoice = 0;
    std::string idleDeadline;
    std::string lastKey;
    int bubbleShown = 0;
    int boardChanged = 0;
    ImageBlock bubbleBackground;
    Point bubbleOrigin;
    // Off until the interface resources are loaded and switch them on.
    SoundSwitch tunesSwitch = SoundSwitch::off;
    SoundSwitch songsSwitch = SoundSwitch::off;
    ImageBlock cardBack;
    ImageBlock portraitSnapshot;
    int currentHelpPage = 0;
    Indicator indicatorName = Indicator::none;

    // Loaded once at start-up.
    std::array<Point, kCharacters + 1> portraitOrigin{};
    std::array<Rect, kButtonEntries + 1> buttonTable{};
    std::array<Rect, kDialogEntries + 1> dialogTable{};
    std::array<BubbleLine, kBubbleLines.size() + 1> bubbleLines{};
    ImageBlock hatchPattern;
    ImageBlock mouseIcon;
    ImageBlock clockIcon;

    // The switches and options live in buttonFlag under these names.
    int& autoFoldFlag() { return buttonFlag[kAutoFoldEntry]; }
    int& autoAnswerFlag() { return buttonFlag[kAutoAnswerEntry]; }
    int& autoChooseFlag() { return buttonFlag[kAutoChooseEntry]; }
    int& playerStartsFlag() { return buttonFlag[kPlayerStartsEntry]; }
    int& computerStartsFlag() { return buttonFlag[kComputerStartsEntry]; }
    int& alternateStartFlag() { return buttonFlag[kAlternateStartEntry]; }
    int& randomStartFlag() { return buttonFlag[kRandomStartEntry]; }
    int autoFoldFlag() const { return buttonFlag[kAutoFoldEntry]; }
    int autoAnswerFlag() const { return buttonFlag[kAutoAnswerEntry]; }
    int autoChooseFlag() const { return buttonFlag[kAutoChooseEntry]; }
    int playerStartsFlag() const { return buttonFlag[kPlayerStartsEntry]; }
    int computerStartsFlag() const { return buttonFlag[kComputerStartsEntry]; }
    int alternateStartFlag() const { return buttonFlag[kAlternateStartEntry]; }
    int randomStartFlag() const { return buttonFlag[kRandomStartEntry]; }
};

struct Game {
    explicit Game(Machine& machine) : m(machine) {}
    Machine& m;
    GameState s;
};

}  // namespace zk
