// A real game in a window under the X display, played by xdotool (pick a
// face, ask, answer, guess, close) with --record and --trace; the recording
// replayed headless plays the same game: every print, open and sound the
// same and in the same order.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "characters/characters.h"
#include "support/command.h"
#include "support/live_player.h"
#include "support/rig.h"
#include "window/window_close.h"
#include "window/window_game.h"

namespace zk::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

class WindowRecord : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
        if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "no xdotool";
    }

    // Waits until the trace holds one of the texts after what earlier steps
    // saw; the game gets as long as a loaded machine may need.
    void waitFor(const std::vector<std::string>& texts) {
        const auto deadline = std::chrono::steady_clock::now() + 120s;
        for (;;) {
            const std::string trace = readText(tracePath);
            for (const std::string& text : texts)
                if (const std::size_t at = trace.find(text, seen); at != std::string::npos) {
                    seen = at + text.size();
                    return;
                }
            ASSERT_TRUE(game->running()) << "the game ended early:\n" << trace;
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "no " << texts[0] << " in\n"
                                                                  << trace;
            std::this_thread::sleep_for(20ms);
        }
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

TEST_F(WindowRecord, ARealGamesRecordingReplaysHeadlessToTheSameGame) {
    const Layout& layout = gameLayout();
    constexpr int kSecret = 5;
    Rig truth;
    loadCharacterTable(truth.game);
    game = std::make_unique<WindowGame>(
        std::vector<std::string>{"--scale", "1", "--mute", "--data", gameDataDir().string(),
                                 "--record", recordPath.string(), "--trace", tracePath.string()});
    window = runCommand("timeout 30 xdotool search --sync --onlyvisible --pid " +
                        std::to_string(game->pid()) + " --name Zurbalikondera | head -1")
                 .out;
    while (!window.empty() && window.back() == '\n') window.pop_back();
    ASSERT_FALSE(window.empty()) << "no window";

    // The starting-side panel after the welcome tune: every round the
    // player begins, accepted.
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
    // The guess, the computer's own attempt, and the next round.
    ASSERT_NO_FATAL_FAILURE(click(layout.button(137)));
    ASSERT_NO_FATAL_FAILURE(waitFor("...INDICA CUAL ES MI PERSONAJE..."));
    ASSERT_NO_FATAL_FAILURE(click(Layout::portrait(1)));
    ASSERT_NO_FATAL_FAILURE(waitFor("...ELIGE TU PERSONAJE..."));
    ASSERT_TRUE(askWindowToClose(window));
    ASSERT_EQ(game->waitForExit(60), 0);

    const fs::path replayPath = scratch.path() / "replay.trace";
    const std::string replayCommand = std::string(ZK_GAME_EXE) + " --headless --data " +
                                      gameDataDir().string() + " --script " + recordPath.string() +
                                      " --trace " + replayPath.string();
    ASSERT_EQ(std::system(replayCommand.c_str()), 0) << readText(recordPath);

    double largestMs = 0;
    const std::string difference = compareEvents(sharedEvents(readText(tracePath)),
                                                 sharedEvents(readText(replayPath)), largestMs);
    EXPECT_EQ(difference, "") << "recording:\n"
                              << readText(recordPath) << "\nwindow:\n"
                              << readText(tracePath) << "\nreplay:\n"
                              << readText(replayPath);
    RecordProperty("max_jitter_ms", std::to_string(largestMs));
    // Under a tenth of a second, as the README promises.
    EXPECT_LT(largestMs, 100)
        << "the largest difference between the window's times and the replay's";
}

}  // namespace
}  // namespace zk::test
