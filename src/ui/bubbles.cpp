// Idle chatter: while the player hesitates, a face on the board says one
// of its phrases from bocatas.dat in a speech bubble, a new one every ten
// seconds until a key or a mouse button.
#include "ui/bubbles.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "machine/dos_files.h"
#include "state/palette_roles.h"
#include "ui/pointer.h"
#include "ui/status.h"

namespace zk {

namespace {

constexpr std::size_t kBubbleBufferBytes = 11309 * 4;

struct PhraseRecord {
    std::string phrase;
    Point origin;
    int column = 0, row = 0, speaker = 0;
};

PhraseRecord readPhraseRecord(TextFile& file) {
    PhraseRecord record;
    record.phrase = file.readItem();
    record.origin.x = file.readInteger();
    record.origin.y = file.readInteger();
    record.column = file.readInteger();
    record.row = file.readInteger();
    record.speaker = file.readInteger();
    return record;
}

std::string phraseFile(const Game& g) {
    return g.s.dataDir + "bocatas.dat";
}

// The first and last record numbers of the first run of the speaker's
// phrases. The search reads one record past the run.
std::pair<int, int> phrasesOf(Game& g, int speaker) {
    TextFile file = g.m.openTextFile(phraseFile(g));
    int count = 0;
    do ++count;
    while (readPhraseRecord(file).speaker != speaker);
    const int first = count;
    do ++count;
    while (readPhraseRecord(file).speaker == speaker);
    return {first, count - 1};
}

PhraseRecord phraseNumber(Game& g, int k) {
    TextFile file = g.m.openTextFile(phraseFile(g));
    PhraseRecord record;
    for (int n = 1; n <= k; ++n) record = readPhraseRecord(file);
    return record;
}

int drawSpeaker(Game& g) {
    int c = 0;
    do c = static_cast<int>(std::floor(g.m.randomUnit() * kCharacters)) + 1;
    while (g.s.shownFolded[c] != 0);
    return c;
}

void putBackground(Game& g) {
    const PointerHidden hidden(g);
    g.m.putBlock(g.s.bubbleOrigin.x, g.s.bubbleOrigin.y, g.s.bubbleBackground, PutAction::Replace);
}

}  // namespace

void showSpeechBubble(Game& g) {
    GameState& s = g.s;
    // A face-down portrait never speaks: with every portrait face down
    // nobody can, and the board stays quiet.
    if (std::find(s.shownFolded.begin() + 1, s.shownFolded.end(), 0) == s.shownFolded.end()) return;
    const int speaker = drawSpeaker(g);
    const auto [first, last] = phrasesOf(g, speaker);
    const int k =
        static_cast<int>(std::floor(g.m.randomUnit() * static_cast<float>(last - first + 1))) +
        first;
    const PhraseRecord record = phraseNumber(g, k);

    s.bubbleShown = 1;
    const PointerHidden hidden(g);
    s.boardChanged = 0;
    s.bubbleOrigin = record.origin;
    const int x = record.origin.x, y = record.origin.y;
    // The bubble's place and the phrase's cell come from the phrase file.
    namingFile(phraseFile(g), [&] {
        s.bubbleBackground = g.m.captureBlock(x, y, x + kBubbleWidth - 1, y + kBubbleHeight - 1);
        // The mask clears the bubble's shape, the picture then fills it.
        g.m.putBlock(x, y,
                     g.m.loadBlockFile(s.dataDir + "\\IMAGENES\\bocad1.ggp", kBubbleBufferBytes),
                     PutAction::And);
        g.m.putBlock(x, y,
                     g.m.loadBlockFile(s.dataDir + "\\IMAGENES\\bocad2.ggp", kBubbleBufferBytes),
                     PutAction::Or);
        printBubbleText(g, record.phrase, record.column, record.row, kBubbleTextColour);
    });
}

void printBubbleText(Game& g, std::string_view text, int column, int row, int colour) {
    std::size_t line = 1;
    int count = 0;
    g.m.moveTextCursor(row, column);
    for (const char c : text) {
        // The three lines hold 32 characters; a longer phrase is cut there
        // rather than run on past the bubble.
        if (line > kBubbleLines.size()) break;
        g.m.teletypeChar(static_cast<std::uint8_t>(c), colour);
        if (++count != g.s.bubbleLines[line].characters) continue;
        // Lines are broken by count alone, never at a blank.
        ++line;
        ++row;
        if (line > kBubbleLines.size()) continue;
        g.m.moveTextCursor(row, column + g.s.bubbleLines[line].columnOffset);
        count = 0;
    }
}

void idleChatter(Game& g) {
    GameState& s = g.s;
    showSpeechBubble(g);
    s.idleDeadline = timeInTenSeconds(g);
    // A show of its own, with no hide before it: the driver never counts
    // past visible, so it only makes sure the pointer is seen.
    switchPointer(g, Pointer::on);
    std::string key;
    do {
        key = g.m.readKey();
        pollMouse(g);
        // "*" brings the next bubble at once without ending the chatter.
        if (g.m.timeOfDay() == s.idleDeadline || key == "*") {
            if (s.bubbleShown == 1) putBackground(g);
            showSpeechBubble(g);
            s.idleDeadline = timeInTenSeconds(g);
            key.clear();
            s.mouse.buttons = 0;
        }
    } while (key.empty() && s.mouse.buttons == 0);
    s.lastKey = key;
}

void clearSpeechBubble(Game& g) {
    GameState& s = g.s;
    // A portrait turned since the bubble was drawn would be painted over by
    // the old background, so the bubble stays.
    if (s.bubbleShown == 1 && s.boardChanged == 0) {
        putBackground(g);
        s.bubbleShown = 0;
    }
    s.boardChanged = 0;
}

}  // namespace zk
