// The program's entry: start-up once, in a fixed order, then rounds for ever.
#include "game/main_program.h"

#include <cmath>
#include <string>

#include "characters/characters.h"
#include "game/rounds.h"
#include "images/pictures.h"
#include "images/resources.h"
#include "machine/cp850.h"
#include "panels/panels.h"
#include "sound/sound.h"
#include "state/palette_roles.h"
#include "ui/buttons.h"
#include "ui/pointer.h"
#include "ui/status.h"

namespace zk {

using namespace literals;

namespace {

constexpr int kDirectoryBuffer = 100;

Side tossCoin(Game& g) {
    const int r = static_cast<int>(std::floor(g.m.randomUnit() * 2)) + 1;
    return r == 1 ? Side::computer : Side::player;
}

// The four who-starts tests are made one after the other, so a later match
// overrides an earlier one.
Side sideToBegin(Game& g) {
    GameState& s = g.s;
    Side turn = Side::none;
    const auto begin = [&](Side side) {
        turn = side;
        s.lastStarter = side;
    };
    if (s.playerStartsFlag() == 1) begin(Side::player);
    if (s.computerStartsFlag() == 1) begin(Side::computer);
    if (s.alternateStartFlag() == 1) {
        if (s.lastStarter == Side::computer)
            begin(Side::player);
        else if (s.lastStarter == Side::player)
            begin(Side::computer);
        else
            begin(tossCoin(g));
    }
    if (s.randomStartFlag() == 1) begin(tossCoin(g));
    return turn;
}

}  // namespace

std::string buildDataDir(Game& g) {
    // The directory comes back in a zero-filled buffer of 100 bytes; the
    // drive is always C, wherever the program was started from.
    std::string buffer = g.m.currentDirectory(3);
    buffer.resize(kDirectoryBuffer, '\0');
    return "C:\\" + buffer.substr(0, buffer.find('\0')) + "\\";
}

void checkMouseDriver(Game& g) {
    if (g.m.mouseReset() != 0) return;
    g.m.clearScreen();
    g.m.setTextColour(kMissingMouseColour);
    g.m.printText("           ¡ No está instalado el controlador del ratón !"_cp, true);
    playRefusal(g);
    // The message stays on the graphics screen: nothing else is drawn and
    // the program ends at once.
    g.m.endProgram(0);
}

void startUp(Game& g) {
    g.m.flushKeyboard();
    g.s.dataDir = buildDataDir(g);
    g.m.seedRandom(g.m.secondsSinceMidnight());
    g.m.setGraphicsMode();
    // The character file is read before the mouse is looked for, so a
    // missing file is reported first.
    loadCharacterTable(g);
    checkMouseDriver(g);
    placePointer(g, kScreenCentre.x, kScreenCentre.y);
    showFullScreenPicture(g, "Velmar");
    // The first show: the pointer has been hidden since the mouse check.
    switchPointer(g, Pointer::on);
    loadInterfaceResources(g);
    setIndicator(g, Indicator::clockFace);
    pressButton(g, levelEntry(1), 0, 0);
    g.s.buttonFlag[levelEntry(1)] = 1;
    g.s.skillLevel = 1;
    showStatus(g, "BIENVENIDOS A ¿ZURBALIKONDERA? 1.0"_cp);
    playTuneFile(g, "PRESEN");
    startingSidePanel(g);
}

void mainProgram(Machine& machine) {
    Game g(machine);
    startUp(g);
    for (;;) playRound(g);
}

void playRound(Game& g) {
    g.s.roundOver = false;
    chooseSecrets(g);
    Side turn = sideToBegin(g);
    // Tested before every turn, the first included: a guess ends the round
    // at once.
    while (!g.s.roundOver) {
        if (turn == Side::computer) {
            computerTurn(g);
            turn = Side::player;
        } else {
            playerTurn(g);
            turn = Side::computer;
        }
    }
}

}  // namespace zk
