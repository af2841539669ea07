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

constexpr int kRectangleRecordBytes = 2;

// Entries 1.. of the table, four 16-bit records each: x1, y1, x2, y2. The
// files are found by their bare names, in the current directory; a missing
// or short file ends the program with the machine's report naming it.
template <std::size_t N>
void readRectangles(Game& g, std::string_view fileName, std::array<Rect, N>& table) {
    const RecordFile file = g.m.openRecordFile(fileName, kRectangleRecordBytes);
    long record = 1;
    for (std::size_t i = 1; i < N; ++i) {
        Rect& r = table[i];
        for (int* corner : {&r.x1, &r.y1, &r.x2, &r.y2}) *corner = file.readFixedRecord(record++);
    }
}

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

    readRectangles(g, kButtonTableFile, s.buttonTable);
    std::copy(kBubbleLines.begin(), kBubbleLines.end(), s.bubbleLines.begin() + 1);
    readRectangles(g, kDialogTableFile, s.dialogTable);

    s.alternateStartFlag() = 1;
    s.tunesSwitch = SoundSwitch::on;
    s.songsSwitch = SoundSwitch::on;
}

}  // namespace zk
