// The computer's turn: it picks a question (the one that splits its
// candidates best, or one at random, more often the former the higher the
// level), has the player answer it and rules out every candidate that
// answers otherwise.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "characters/characters.h"
#include "game/rounds.h"
#include "machine/cp850.h"
#include "panels/dispatcher.h"
#include "panels/guesses.h"
#include "panels/panels.h"
#include "sound/sound.h"
#include "ui/bubbles.h"
#include "ui/buttons.h"
#include "ui/pointer.h"
#include "ui/status.h"

namespace zk {

using namespace literals;

namespace {

int answerFor(const Game& g, int q, int character) {
    return answerQuestion(g, q, character).value();
}

int candidatesLeft(const GameState& s) {
    return static_cast<int>(
        std::count(s.computerRuledOut.begin() + 1, s.computerRuledOut.end(), 0));
}

// How many of the computer's candidates answer question q with yes.
int candidatesSayingYes(const Game& g, int q) {
    int yes = 0;
    for (int i = 1; i <= kCharacters; ++i)
        if (g.s.computerRuledOut[i] == 0 && answerFor(g, q, i) == 1) ++yes;
    return yes;
}

std::vector<int> questionsLeft(const GameState& s) {
    std::vector<int> open;
    for (int q = 1; q <= kQuestions; ++q)
        if (s.computerAsked[q] == 0) open.push_back(q);
    return open;
}

int tossCoin(Game& g) {
    return static_cast<int>(std::floor(g.m.randomUnit() * 2));
}

// The question whose less helpful answer still rules out the most. A later
// question that ties replaces the one held on a coin, so of three that tie
// the last wins half the time.
int consideredQuestion(Game& g) {
    const int remaining = candidatesLeft(g.s);
    int best = 0, bestScore = 0;
    for (const int q : questionsLeft(g.s)) {
        const int yes = candidatesSayingYes(g, q);
        const int score = std::min(yes, remaining - yes);
        if (best == 0 || score > bestScore) {
            best = q;
            bestScore = score;
        } else if (score == bestScore && tossCoin(g) == 0) {
            best = q;
        }
    }
    return best;
}

int randomQuestion(Game& g) {
    const std::vector<int> open = questionsLeft(g.s);
    if (open.empty()) return 0;
    const auto k =
        static_cast<std::size_t>(std::floor(g.m.randomUnit() * static_cast<float>(open.size())));
    return open[k];
}

void ruleOutCandidates(Game& g, int q, int answer) {
    for (int i = 1; i <= kCharacters; ++i)
        if (g.s.computerRuledOut[i] == 0 && answerFor(g, q, i) != answer)
            g.s.computerRuledOut[i] = 1;
}

// A question every candidate answers alike tells the computer nothing: it is
// never asked afterwards.
void dropUselessQuestions(Game& g) {
    const int total = candidatesLeft(g.s);
    for (const int q : questionsLeft(g.s)) {
        const int yes = candidatesSayingYes(g, q);
        if ((yes == total && yes != 0) || (yes == 0 && total != 0)) g.s.computerAsked[q] = 1;
    }
}

void showAnswer(Game& g, int q, int answer) {
    if (q == 1)
        showStatus(g, answer == 1 ? "HOMBRE"_cp : "MUJER"_cp);
    else
        showStatus(g, answer == 1 ? " ¡ SI ! "_cp : "NO"_cp);
}

void showAnswerPrompt(Game& g, int q) {
    showStatus(g, q == 1 ? "HOMBRE      -       MUJER"_cp : "SI          -          NO"_cp);
}

// The game answers for the player, from the player's own character.
int answerForPlayer(Game& g, int q) {
    g.m.waitSeconds(1);
    g.m.flushKeyboard();
    const int answer = answerFor(g, q, g.s.playerSecret);
    showAnswer(g, q, answer);
    g.m.waitSeconds(1);
    g.m.flushKeyboard();
    return answer;
}

// Waits for a key or a press; ten seconds without either set the portraits
// chattering, and a key that ends the chatter counts.
void waitForKeyOrPress(Game& g) {
    g.s.idleDeadline = timeInTenSeconds(g);
    do {
        g.s.lastKey = g.m.readKey();
        pollMouse(g);
        if (g.m.timeOfDay() == g.s.idleDeadline) idleChatter(g);
    } while (g.s.mouse.buttons == 0 && g.s.lastKey.empty());
}

bool keyIs(const std::string& key, char a, char b) {
    if (key.size() != 1) return false;
    const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(key[0])));
    return upper == a || upper == b;
}

// The player's answer, by a click on a half of the prompt or by key ("S" or
// "H" yes, "N" or "M" no). Only the true answer is accepted.
std::optional<int> answerGivenByPlayer(Game& g, int q) {
    const std::string& key = g.s.lastKey;
    if (!key.empty() || pointInRect(g, kAnswerStrip) == 1) {
        const int truth = answerFor(g, q, g.s.playerSecret);
        if (pointInRect(g, kAnswerYes) == 1 || keyIs(key, 'H', 'S')) {
            if (truth == 1) return 1;
            playRefusal(g);
        }
        if (pointInRect(g, kAnswerNo) == 1 || keyIs(key, 'M', 'N')) {
            if (truth == 0) return 0;
            playRefusal(g);
        }
    }
    return std::nullopt;
}

// A click or key that is not an answer goes to the button under the
// pointer. True when that switched automatic answers on: the game then
// answers at once.
bool actOnButtonUnderPointer(Game& g, int q) {
    g.s.lastKey.clear();
    hitTest(g);
    const int id = g.s.hitId;
    if (id < kAutoFoldButton) return false;  // a portrait or nothing
    if (isAnyPhaseButton(id)) dispatchButton(g, id);
    if (id == kAutoAnswerButton) return true;
    showAnswerPrompt(g, q);
    return false;
}

// The player answers; nothing when automatic answers were switched on
// meanwhile.
std::optional<int> promptPlayer(Game& g, int q) {
    g.m.waitSeconds(2);  // time to read the question
    g.m.flushKeyboard();
    showAnswerPrompt(g, q);
    setIndicator(g, Indicator::leftButton);
    for (;;) {
        waitForKeyOrPress(g);
        clearSpeechBubble(g);
        const int mask = g.s.mouse.buttons;
        if (mask == 1 || !g.s.lastKey.empty()) {
            if (const std::optional<int> given = answerGivenByPlayer(g, q)) return given;
            if (actOnButtonUnderPointer(g, q)) return std::nullopt;
        } else if (mask == 2) {
            questionPanel1(g, MenuMode::answering);
            if (g.s.panelChoice == kChoiceAnswerForMe) {
                const int answer = answerFor(g, q, g.s.playerSecret);
                showAnswer(g, q, answer);
                setIndicator(g, Indicator::clockFace);
                g.m.waitSeconds(1);
                g.m.flushKeyboard();
                return answer;
            }
            if (g.s.panelChoice == kChoiceLeave) closingSequence(g);
        } else if (mask == 3) {
            startingSidePanel(g);
        }
    }
}

}  // namespace

int chooseComputerQuestion(Game& g) {
    // Single precision as the level's share is computed: 0, 0.2 ... 1.
    const float scaled = static_cast<float>(g.s.skillLevel) * 0.2f;
    const float p = scaled - 0.2f;
    const float r = g.m.randomUnit();
    return p > r ? consideredQuestion(g) : randomQuestion(g);
}

int answerComputerQuestion(Game& g, int q) {
    for (;;) {
        setIndicator(g, Indicator::clockFace);
        if (g.s.autoAnswerFlag() == 1) return answerForPlayer(g, q);
        if (const std::optional<int> answer = promptPlayer(g, q)) return *answer;
    }
}

void computerTurn(Game& g) {
    showStatus(g, "...ME TOCA A MI..."_cp);
    setIndicator(g, Indicator::clockFace);
    g.m.waitSeconds(1);
    g.m.flushKeyboard();
    const int chosen = chooseComputerQuestion(g);
    // Characters who answer every question alike leave no question to ask
    // once the rest are ruled out; the computer then names one of them.
    if (chosen == 0) {
        computerTriesCandidate(g);
        return;
    }
    showQuestion(g, chosen);
    g.s.computerAsked[chosen] = 1;
    ruleOutCandidates(g, chosen, answerComputerQuestion(g, chosen));
    if (candidatesLeft(g.s) == 1) {
        computerGuess(g);
        return;
    }
    dropUselessQuestions(g);
}

}  // namespace zk
