// The end of the game: the portraits sing their farewell song, the screen
// is covered with a grid of black lines, the farewell picture appears, the
// colours fade out and the program returns to the text screen.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "images/pictures.h"
#include "sound/sound.h"
#include "state/palette_roles.h"
#include "ui/pointer.h"

namespace zk {
namespace {

// The words run along the status line.
constexpr int kLyricsRow = kStatusCells.row, kLyricsColumn = kStatusCells.column,
              kLyricsWidth = kStatusCells.cells;
constexpr std::size_t kMostSongLines = 101;
constexpr const char* kSubscriptOutOfRange = "Subscript out of range";
constexpr const char* kBadFileMode = "Bad file mode";
// A line of the grid is drawn in an instant on our screen; a few lines a
// display frame let the player see the grid close over the board.
constexpr int kGridLinesPerFrame = 8;
// The lines across run on 40 pixels past the right edge, where nothing is
// drawn.
constexpr int kGridRight = kScreen.x2 + 40;
constexpr int kFadeStep = 5;

// The picture of the faces singing in each strip.
constexpr std::array<std::string_view, kSingingStrips.size()> kSingingPictures = {"cant1", "cant2",
                                                                                  "cant3", "cant4"};

bool endsWithDot(std::string_view item) {
    return !item.empty() && item.back() == '.';
}

std::string_view withoutDot(std::string_view item) {
    return endsWithDot(item) ? item.substr(0, item.size() - 1) : item;
}

// Centred on the lyrics line; the division truncates toward zero.
int startColumn(std::string_view line) {
    return (kLyricsWidth - static_cast<int>(line.size())) / 2 + kLyricsColumn;
}

void clearLyricsLine(Game& g) {
    g.m.moveTextCursor(kLyricsRow, kLyricsColumn);
    g.m.printText(std::string(kLyricsWidth, ' '), true);
}

// The lines of the song: the syllables joined until one ends with ".",
// whose dot is dropped. The words file names itself by a first item that
// begins with "&".
class SongLines {
public:
    explicit SongLines(TextFile& words) : name_(words.name()) {
        if (!words.readItem().starts_with('&')) throw BasicError(kBadFileMode, name_);
        lines_.emplace_back();
        while (!words.atEnd()) {
            const std::string item = words.readItem();
            if (lines_.size() > kMostSongLines) throw BasicError(kSubscriptOutOfRange, name_);
            lines_.back() += withoutDot(item);
            if (endsWithDot(item)) lines_.emplace_back();
        }
    }

    const std::string& line(std::size_t k) const {
        if (k >= lines_.size() || k >= kMostSongLines)
            throw BasicError(kSubscriptOutOfRange, name_);
        return lines_[k];
    }

private:
    std::string name_;
    std::vector<std::string> lines_;
};

void putStrips(Game& g, const std::vector<ImageBlock>& looks) {
    for (std::size_t k = 0; k < kSingingStrips.size(); ++k)
        g.m.putBlock(kSingingStrips[k].x1, kSingingStrips[k].y1, looks[k], PutAction::Replace);
}

void coverWithGrid(Game& g) {
    int drawn = 0;
    const auto paced = [&] {
        if (++drawn % kGridLinesPerFrame == 0) g.m.waitFrame();
    };
    for (int y = kScreen.y1; y < kScreen.y2; y += 2) {
        g.m.drawLine(kScreen.x1, y, kGridRight, y, kClosingGridColour);
        paced();
    }
    for (int x = kScreen.x1; x < kGridRight; x += 2) {
        g.m.drawLine(x, kScreen.y1, x, kScreen.y2, kClosingGridColour);
        paced();
    }
}

struct Components {
    int red, green, blue;
};

Components split(std::int32_t entry) {
    const int blue = entry / 65536;
    const int green = (entry - blue * 65536) / 256;
    return {entry - blue * 65536 - green * 256, green, blue};
}

// From the largest component down in steps of 5, one step a display frame;
// a key stops it before the step it would have set. A palette that is all
// black has nothing to fade, so no step is set at all.
void fadeOut(Game& g) {
    const std::string header = g.s.dataDir + "imagenes\\velmar" + "CO.ggp";
    const auto palette = readPalette(g, header);
    std::array<Components, 16> colours{};
    std::transform(palette.begin(), palette.end(), colours.begin(), split);
    int largest = 0;
    for (const Components& c : colours) largest = std::max({largest, c.red, c.green, c.blue});
    if (largest == 0) return;

    for (int level = largest; level >= 0; level -= kFadeStep) {
        std::array<std::int32_t, 16> step{};
        const auto scaled = [&](int c) { return c * level / largest; };
        for (std::size_t i = 0; i < colours.size(); ++i)
            step[i] = 65536 * scaled(colours[i].blue) + 256 * scaled(colours[i].green) +
                      scaled(colours[i].red);
        if (!g.m.readKey().empty()) return;
        namingFile(header, [&] { g.m.setPalette(step); });
        g.m.waitFrame();
    }
}

}  // namespace

[[noreturn]] void closingSequence(Game& g) {
    if (g.s.songsSwitch == SoundSwitch::on) singAlong(g);
    // Hidden for good: the program ends behind the farewell picture.
    switchPointer(g, Pointer::off);
    coverWithGrid(g);
    const Rect& farewell = kFarewellPanel.place;
    showPicturePiece(g, farewell.x1, farewell.y1, farewell.width(), farewell.height(),
                     g.s.dataDir + "imagenes\\cuafin0");
    g.m.waitSeconds(1);
    g.m.flushKeyboard();
    fadeOut(g);
    g.m.setTextMode();
    g.m.endProgram(0);
}

void singAlong(Game& g) {
    for (int i = 1; i <= kCharacters; ++i)
        if (g.s.shownFolded[i] == 1) togglePortrait(g, i);
    setIndicator(g, Indicator::clockFace);
    // Not shown again: the closing sequence goes on hidden after the song.
    switchPointer(g, Pointer::off);

    std::vector<ImageBlock> resting, singing;
    for (std::size_t k = 0; k < kSingingStrips.size(); ++k) {
        const Rect& strip = kSingingStrips[k];
        resting.push_back(g.m.captureBlock(strip.x1, strip.y1, strip.x2, strip.y2));
        // The strip buffers hold twice the bytes a block of the strip needs.
        singing.push_back(g.m.loadBlockFile(
            g.s.dataDir + "\\IMAGENES\\" + std::string(kSingingPictures[k]) + ".GGP",
            2 * ImageBlock::sizeFor(strip.width(), strip.height())));
    }
    clearLyricsLine(g);

    const std::string tuneName = g.s.dataDir + "ADIOS.SND";
    const std::string wordsName = tuneName.substr(0, tuneName.size() - 4) + ".KAR";
    const SongLines lines = [&] {
        TextFile words = g.m.openTextFile(wordsName);
        return SongLines(words);
    }();

    TextFile words = g.m.openTextFile(wordsName);
    TextFile tune = g.m.openTextFile(tuneName);
    words.readItem();
    tune.readItem();

    // The words place the lyrics: a place off the text screen is their fault.
    const auto fromWords = [&](auto&& calls) { namingFile(wordsName, calls); };
    std::size_t k = 0;
    int column = startColumn(lines.line(0));
    fromWords([&] {
        g.m.setTextColour(kPlainTextColour);
        g.m.moveTextCursor(kLyricsRow, column);
        g.m.printText(lines.line(0), false);
    });
    bool facesSinging = false, lineEnded = false;
    std::string key;
    do {
        // A note item with a capital P is a pause: the faces keep still.
        const std::string note = tune.readItem();
        namingFile(tuneName, [&] { g.m.playTune("MF" + note); });
        if (note.find('P') == std::string::npos) {
            facesSinging = !facesSinging;
            putStrips(g, facesSinging ? singing : resting);
        }
        const std::string syllable = words.readItem();
        fromWords([&] {
            if (lineEnded) {
                column = startColumn(lines.line(++k));
                g.m.setTextColour(kPlainTextColour);
                clearLyricsLine(g);
                g.m.moveTextCursor(kLyricsRow, column);
                g.m.printText(lines.line(k), false);
                lineEnded = false;
            }
            if (!syllable.empty()) {
                g.m.moveTextCursor(kLyricsRow, column);
                g.m.setTextColour(kSungTextColour);
                g.m.printText(withoutDot(syllable), true);
                column += static_cast<int>(syllable.size());
                lineEnded = endsWithDot(syllable);
            }
        });
        key = g.m.readKey();
    } while (key.empty() && !tune.atEnd());

    g.m.setTextColour(kPlainTextColour);
    g.m.waitSeconds(1);
    g.m.flushKeyboard();
}

}  // namespace zk
