// The end of a round: the player's guess with the computer's attempt after
// it, the computer naming its last candidate, and the clean board after.
#include "panels/guesses.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "characters/characters.h"
#include "machine/cp850.h"
#include "sound/sound.h"
#include "ui/buttons.h"
#include "ui/pointer.h"
#include "ui/status.h"

namespace zk {

using namespace literals;

namespace {

std::string nameOf(const Game& g, int character) {
    return trimmedName(g.s.characterTable[character]);
}

std::string bareNameOf(const Game& g, int character) {
    return trimmedName(g.s.characterTable[character], true);
}

// Character numbers start at 1, and a zero in computerRuledOut marks one still possible. The list
// comes out in ascending order, so its front is the lowest number left.
std::vector<int> computerCandidates(const GameState& s) {
    std::vector<int> candidates;
    for (int i = 1; i <= kCharacters; ++i)
        if (s.computerRuledOut[i] == 0) candidates.push_back(i);
    return candidates;
}

// With tunes off, the two-second pause leaves the message just shown on screen long enough to be
// read.
void tuneOrPause(Game& g, std::string_view tune) {
    if (g.s.tunesSwitch == SoundSwitch::on)
        playTuneFile(g, tune);
    else
        g.m.waitSeconds(2);
}

// The pointer stays on the board until a portrait is picked; nothing calls
// the guess off.
int pickGuessedPortrait(Game& g) {
    limitPointer(g, kBoardArea);
    for (;;) {
        waitForPress(g);
        // The mask must be exactly 1, so the right button or both together are ignored and the
        // wait goes on.
        if (g.s.mouse.buttons != 1) continue;
        hitTest(g);
        const int guess = g.s.hitId;
        if (!isPortrait(guess)) continue;
        // A portrait the player had folded is turned over first, so the face is showing while its
        // name is asked.
        if (g.s.shownFolded[guess] == 1) togglePortrait(g, guess);
        showStatus(g, std::string("¿ "_cp) + nameOf(g, guess) + " ?");
        setIndicator(g, Indicator::clockFace);
        g.m.waitSeconds(1);
        g.m.flushKeyboard();
        limitPointer(g, kScreenAndEdge);
        return guess;
    }
}

// The computer names one of its candidates, each with the same chance.
int nameACandidate(Game& g) {
    // At least one candidate must remain, since an empty list has no element to pick. The draw
    // must also stay below 1: with 5 candidates, 0.99 gives 4.95, floored to 4, the last index.
    const std::vector<int> candidates = computerCandidates(g.s);
    const int c = candidates[static_cast<std::size_t>(
        std::floor(g.m.randomUnit() * static_cast<float>(candidates.size())))];
    showStatus(g, std::string("¿ ES "_cp) + bareNameOf(g, c) + " ?");
    g.m.waitSeconds(2);
    return c;
}

void computerAttempt(Game& g) {
    showStatus(g, "DEJAME INTENTAR ADIVINAR EL TUYO"_cp);
    g.m.waitSeconds(2);
    const int c = nameACandidate(g);
    showStatus(g,
               c == g.s.playerSecret ? "¡ SI ! ¡ HE ACERTADO !"_cp : "¡ OH ! ¡ VAYA ! FALLE..."_cp);
    g.m.waitSeconds(2);
}

}  // namespace

void playerGuess(Game& g) {
    GameState& s = g.s;
    // The question menu acts while the button is still down; without this wait that same press
    // could pick a portrait.
    waitForRelease(g);
    setIndicator(g, Indicator::leftButton);
    showStatus(g, "...INDICA CUAL ES MI PERSONAJE..."_cp);
    const int guess = pickGuessedPortrait(g);
    waitForRelease(g);
    setIndicator(g, Indicator::clockFace);
    if (guess == s.computerSecret) {
        showStatus(g, "¡ BRAVO !   ¡ TU GANAS !"_cp);
        tuneOrPause(g, "BRAVO");
        // Wins and rounds played share the skillLevel index, so the score panel can divide one by
        // the other for each level.
        ++s.playerWins[s.skillLevel];
    } else {
        showStatus(g,
                   std::string("¡ OOHH ! ¡ HAS FALLADO ! ERA "_cp) + nameOf(g, s.computerSecret));
        tuneOrPause(g, "FALLO");
    }
    // Whether the computer names the player's character only changes the
    // message, not the score.
    computerAttempt(g);
    s.hitId = 0;
    s.roundOver = true;
    ++s.roundsPlayed[s.skillLevel];
    // This comes last because it clears computerRuledOut, from which computerAttempt draws its
    // candidates.
    endRound(g);
}

void computerGuess(Game& g) {
    GameState& s = g.s;
    s.roundOver = true;
    // Needs a candidate left, and takes the lowest-numbered one if there are several. The round is
    // then counted as played with no win added for the player.
    const int c = computerCandidates(s).front();
    waitForRelease(g);
    showStatus(g, std::string("¡ SEGURO QUE ES "_cp) + nameOf(g, c) + " !");
    tuneOrPause(g, "FALLO");
    ++s.roundsPlayed[s.skillLevel];
    showStatus(g, "EL MIO ERA " + nameOf(g, s.computerSecret));
    setIndicator(g, Indicator::clockFace);
    g.m.waitSeconds(2);
    endRound(g);
}

// A wrong name costs one candidate. From 4 and 9, a miss on 4 leaves 9 alone, and computerGuess
// ends the round with it; from three, two remain and the round goes on.
void computerTriesCandidate(Game& g) {
    GameState& s = g.s;
    const int c = nameACandidate(g);
    g.m.flushKeyboard();
    if (c == s.playerSecret) {
        // Right: c is the one candidate left, and the computer names it.
        for (int i = 1; i <= kCharacters; ++i)
            if (i != c) s.computerRuledOut[i] = 1;
    } else {
        showStatus(g, "¡ OH ! ¡ VAYA ! FALLE..."_cp);
        g.m.waitSeconds(2);
        g.m.flushKeyboard();
        s.computerRuledOut[c] = 1;
    }
    if (computerCandidates(s).size() == 1) computerGuess(g);
}

void endRound(Game& g) {
    GameState& s = g.s;
    for (int k = kFirstQuestionEntry; k <= kLastQuestionEntry; ++k) {
        if (s.buttonFlag[k] != 1) continue;
        s.buttonFlag[k] = 0;
        // The zeros are the drawing offset, which the starting-side panel fills with its own
        // corner.
        releaseButton(g, k, 0, 0);
    }
    // The portraits are turned before shownFolded is cleared below, because those flags tell which
    // ones need it.
    for (int i = 1; i <= kCharacters; ++i)
        if (s.shownFolded[i] == 1) togglePortrait(g, i);
    g.m.putBlock(kCardSlot.x1, kCardSlot.y1, s.cardBack, PutAction::Replace);
    s.ruledOut.fill(0);
    s.computerRuledOut.fill(0);
    s.shownFolded.fill(0);
    // Clearing playerAsked opens every question again in the question panels, which hatch and
    // refuse those already asked.
    s.playerAsked.fill(0);
    s.computerAsked.fill(0);
}

}  // namespace zk
