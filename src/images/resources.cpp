#include "images/resources.h"

#include <algorithm>
#include <string>

#include "ui/pointer.h"

namespace zk {

namespace {

// Capacities of the buffers the blocks are loaded into, in bytes; the
// machine refuses a block file whose data would overflow its buffer.
constexpr std::size_t kHatchPatternBytes = 2146 * 4;
constexpr std::size_t kIconBytes = 356 * 2;

}  // namespace

void loadInterfaceResources(Game& g) {
    GameState& s = g.s;
    for (int i = 1; i <= kCharacters; ++i) s.portraitOrigin[i] = portraitOrigin(i);

    // The card slot of the main picture shows a face-down card.
    {
        const PointerHidden hidden(g);
        s.cardBack = g.m.captureBlock(kCardSlot.x1, kCardSlot.y1, kCardSlot.x2, kCardSlot.y2);
    }

    s.hatchPattern = g.m.loadBlockFile(s.dataDir + "IMAGENES\\trama.ggp", kHatchPatternBytes);
    s.mouseIcon = g.m.loadBlockFile(s.dataDir + "IMAGENES\\raton.ggp", kIconBytes);
    s.clockIcon = g.m.loadBlockFile(s.dataDir + "IMAGENES\\reloj.ggp", kIconBytes);

    readRectangleTable(g.m.openRecordFile(kButtonTableFile, kRectangleRecordBytes), s.buttonTable);
    std::copy(kBubbleLines.begin(), kBubbleLines.end(), s.bubbleLines.begin() + 1);
    readRectangleTable(g.m.openRecordFile(kDialogTableFile, kRectangleRecordBytes), s.dialogTable);

    s.alternateStartFlag() = 1;
    s.tunesSwitch = SoundSwitch::on;
    s.songsSwitch = SoundSwitch::on;
}

}  // namespace zk
