// The game's shared state and the context every routine receives: the
// machine, the variables that several routines share (numbered from 1 as
// the game numbers its tables, slot 0 unused) and the resources loaded at
// start-up.
#pragma once

#include <array>
#include <string>

#include "machine/image_block.h"
#include "machine/machine.h"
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

struct GameState {
    std::string dataDir;
    std::array<CharacterRecord, kCharacters + 1> characterTable{};
    MouseState mouse;
    int hitId = 0;
    int skillLevel = 1;
    int computerSecret = 0;
    int playerSecret = 0;
    int roundOver = 0;
    std::string lastStarter;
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
    std::string tunesSwitch;
    std::string songsSwitch;
    ImageBlock cardBack;
    ImageBlock portraitSnapshot;
    int currentHelpPage = 0;
    std::string indicatorName;

    // Loaded once at start-up.
    std::array<Point, kCharacters + 1> portraitOrigin{};
    std::array<Rect, kButtonEntries + 1> buttonTable{};
    std::array<Rect, kDialogEntries + 1> dialogTable{};
    std::array<BubbleLine, kBubbleLines.size() + 1> bubbleLines{};
    ImageBlock hatchPattern;
    ImageBlock mouseIcon;
    ImageBlock clockIcon;

    // The switches and options live in buttonFlag under these names.
    int& autoFoldFlag() { return buttonFlag[1]; }
    int& autoAnswerFlag() { return buttonFlag[2]; }
    int& autoChooseFlag() { return buttonFlag[3]; }
    int& playerStartsFlag() { return buttonFlag[40]; }
    int& computerStartsFlag() { return buttonFlag[41]; }
    int& alternateStartFlag() { return buttonFlag[42]; }
    int& randomStartFlag() { return buttonFlag[43]; }
    int autoFoldFlag() const { return buttonFlag[1]; }
    int autoAnswerFlag() const { return buttonFlag[2]; }
    int autoChooseFlag() const { return buttonFlag[3]; }
    int playerStartsFlag() const { return buttonFlag[40]; }
    int computerStartsFlag() const { return buttonFlag[41]; }
    int alternateStartFlag() const { return buttonFlag[42]; }
    int randomStartFlag() const { return buttonFlag[43]; }
};

struct Game {
    explicit Game(Machine& machine) : m(machine) {}
    Machine& m;
    GameState s;
};

}  // namespace zk
