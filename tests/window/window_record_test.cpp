// A real game in a window under the X display, played by xdotool (the
// welcome tune cut short, a face picked, a question asked and one answered,
// the window closed) with --record and --trace; the recording replayed
// headless plays the same game: every print, open and sound the same and in
// the same order.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "characters/characters.h"
#include "support/layout.h"
#include "support/live_player.h"
#include "support/rig.h"
#include "window/window_close.h"
#include "window/window_game.h"

namespace zk::test {
namespace {

namespace fs = std::filesystem;

class WindowRecord : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
        if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "no xdotool";
    }

    // The game in a window, muted, recording and tracing; its window found.
    void startGame() {
        game = std::make_unique<WindowGame>(std::vector<std::string>{
            "--scale", "1", "--mute", "--data", gameDataDir().string(), "--record",
            recordPath.string(), "--trace", tracePath.string()});
        window = gameWindowOf(game->pid());
        ASSERT_FALSE(window.empty()) << "no window";
    }

    void waitFor(const std::vector<std::string>& texts) {
        waitForTrace(tracePath, seen, texts, [this] { return game->running(); });
    }
    void waitFor(const std::string& text) { waitFor(std::vector{text}); }

    // The last question on the status line so far.
    int lastQuestion() const {
        std::istringstream in(readText(tracePath).substr(0, seen));
        int q = 0;
        for (std::string line; std::getline(in, line);)
            if (const std::size_t quote = line.find(" \"");
                line.find(" print 2 ") != std::string::npos && quote != std::string::npos) {
                std::string text = line.substr(quote + 2, line.size() - quote - 3);
                text.erase(0, text.find_first_not_of(' '));
                q = questionOfText(text).value_or(q);
            }
        return q;
    }

    void xdotool(const std::string& args) {
        const std::string command = "timeout 30 xdotool " + args;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    void click(Point at, int button = 1) {
        xdotool("mousemove --sync --window " + window + ' ' + std::to_string(at.x) + ' ' +
                std::to_string(at.y) + " click " + std::to_string(button));
    }

    TempDataDir scratch;
    fs::path tracePath = scratch.path() / "window.trace";
    fs::path recordPath = scratch.path() / "game.zks";
    std::unique_ptr<WindowGame> game;
    std::string window;
    std::size_t seen = 0;
};

// The replay of the recording: the window's trace and the replay's as their
// shared events, the replay's exit status checked.
Events replayOf(const fs::path& recording, const fs::path& replayTrace) {
    const std::string command = std::string(ZK_GAME_EXE) + " --headless --data " +
                                gameDataDir().string() + " --script " + recording.string() +
                                " --trace " + replayTrace.string();
    EXPECT_EQ(std::system(command.c_str()), 0) << readText(recording);
    return sharedEvents(readText(replayTrace));
}

double msOf(const Events& events, const std::string& text) {
    for (std::size_t i = 0; i < events.lines.size(); ++i)
        if (events.lines[i].find(text) != std::string::npos) return events.ms[i];
    ADD_FAILURE() << "no " << text;
    return -1;
}

// Three faces clicked and the turn handed over while the question waits for
// its answer: the driver holds the clicks and each is taken at the next
// poll, so the turn ends as in the replay, within a display frame, not
// seconds later.
TEST_F(WindowRecord, ClicksQueuedWhileTheAnswerShowsAreTakenAtTheNextPoll) {
    const Layout& layout = gameLayout();
    ASSERT_NO_FATAL_FAILURE(startGame());

    ASSERT_NO_FATAL_FAILURE(waitFor("PRESEN.SND"));
    ASSERT_NO_FATAL_FAILURE(xdotool("key x"));  // the welcome tune cut short
    ASSERT_NO_FATAL_FAILURE(waitFor("cua77_1.GGP"));
    ASSERT_NO_FATAL_FAILURE(click(layout.startOption(40)));
    ASSERT_NO_FATAL_FAILURE(click(layout.startOption(44)));
    ASSERT_NO_FATAL_FAILURE(waitFor("...ELIGE TU PERSONAJE..."));
    ASSERT_NO_FATAL_FAILURE(click(Layout::portrait(5)));
    ASSERT_NO_FATAL_FAILURE(waitFor("...TE TOCA A TI..."));
    ASSERT_NO_FATAL_FAILURE(click(layout.button(115)));
    // The question stands a second before its answer comes.
    ASSERT_NO_FATAL_FAILURE(waitFor("¿ ES UN HOMBRE O UNA MUJER ?"));
    std::string burst;
    for (const int face : {9, 10, 11})
        burst += "mousemove --window " + window + ' ' + where(Layout::portrait(face)) + " click 1 ";
    ASSERT_NO_FATAL_FAILURE(xdotool(burst + "mousemove --window " + window + " 300 300 click 3"));
    ASSERT_NO_FATAL_FAILURE(waitFor("...ME TOCA A MI..."));
    ASSERT_TRUE(askWindowToClose(window));
    ASSERT_EQ(game->waitForExit(60), 0);

    const Events played = sharedEvents(readText(tracePath));
    const Events replayed = replayOf(recordPath, scratch.path() / "replay.trace");
    double largestMs = 0;
    EXPECT_EQ(compareEvents(played, replayed, largestMs), "") << readText(recordPath);
    EXPECT_NEAR(msOf(played, "...ME TOCA A MI..."), msOf(replayed, "...ME TOCA A MI..."),
                1000.0 / 60)
        << readText(recordPath);
}

TEST_F(WindowRecord, ARealGamesRecordingReplaysHeadlessToTheSameGame) {
    const Layout& layout = gameLayout();
    constexpr int kSecret = 5;
    Rig truth;
    loadCharacterTable(truth.game);
    ASSERT_NO_FATAL_FAILURE(startGame());

    // The welcome tune cut short by a key, then the starting-side panel:
    // every round the player begins, accepted.
    ASSERT_NO_FATAL_FAILURE(waitFor("PRESEN.SND"));
    ASSERT_NO_FATAL_FAILURE(xdotool("key x"));
    ASSERT_NO_FATAL_FAILURE(waitFor("cua77_1.GGP"));
    ASSERT_NO_FATAL_FAILURE(click(layout.startOption(40)));
    ASSERT_NO_FATAL_FAILURE(click(layout.startOption(44)));
    ASSERT_NO_FATAL_FAILURE(waitFor("...ELIGE TU PERSONAJE..."));
    ASSERT_NO_FATAL_FAILURE(click(Layout::portrait(kSecret)));
    ASSERT_NO_FATAL_FAILURE(waitFor("...TE TOCA A TI..."));
    // A question, its answer, and the turn handed over with the right button.
    ASSERT_NO_FATAL_FAILURE(click(layout.button(115)));
    ASSERT_NO_FATAL_FAILURE(waitFor(std::vector<std::string>{"\"HOMBRE\"", "\"MUJER\""}));
    ASSERT_NO_FATAL_FAILURE(click({300, 300}, 3));
    // The computer's question, answered truthfully by key ("s" and "n" answer
    // its question on sex too).
    ASSERT_NO_FATAL_FAILURE(waitFor(
        std::vector<std::string>{"SI          -          NO", "HOMBRE      -       MUJER"}));
    const auto yes = answerQuestion(truth.game, lastQuestion(), kSecret);
    ASSERT_TRUE(yes) << "no question before the prompt";
    ASSERT_NO_FATAL_FAILURE(xdotool(*yes == 1 ? "key s" : "key n"));
    ASSERT_NO_FATAL_FAILURE(waitFor("...TE TOCA A TI..."));
    // A whole round with its guesses and tunes is the headless tests' (the
    // scripted games); here every kind of input the window hands over.
    ASSERT_TRUE(askWindowToClose(window));
    ASSERT_EQ(game->waitForExit(60), 0);

    double largestMs = 0;
    const std::string difference =
        compareEvents(sharedEvents(readText(tracePath)),
                      replayOf(recordPath, scratch.path() / "replay.trace"), largestMs);
    EXPECT_EQ(difference, "") << "recording:\n"
                              << readText(recordPath) << "\nwindow:\n"
                              << readText(tracePath);
    RecordProperty("max_jitter_ms", std::to_string(largestMs));
    // Under a tenth of a second, as the README promises.
    EXPECT_LT(largestMs, 100)
        << "the largest difference between the window's times and the replay's";
}

}  // namespace
}  // namespace zk::test
