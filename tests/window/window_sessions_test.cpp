// Random real-window sessions, played by xdotool as a restless player would
// (faces, questions, buttons and panels, bursts of clicks, both buttons,
// keys, pauses, leaving), recorded and replayed headless: each replays to
// the same game, every print, file and tone in the same order, at times
// within a tenth of a second. Each session is seeded by its number, so a
// failure plays again. ZK_WINDOW_SESSIONS sets how many (a handful unless
// told; `make window-soak` plays 36, with pauses long enough for the idle
// chatter).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/layout.h"
#include "support/rig.h"
#include "window/window_close.h"
#include "window/window_game.h"

namespace zk::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

int sessionCount() {
    const char* asked = std::getenv("ZK_WINDOW_SESSIONS");
    return asked ? std::atoi(asked) : 3;
}

// What a restless player does, one xdotool command line (or a pause) at a
// time.
class RestlessPlayer {
public:
    RestlessPlayer(unsigned seed, std::string window, bool longPauses)
        : random_(seed), window_(std::move(window)), longPauses_(longPauses) {}

    // The next thing done, as an xdotool command, or "" for a pause.
    std::string next() {
        const Layout& layout = gameLayout();
        const int pick = between(0, 99);
        if (pick < 22) return click(Layout::portrait(between(1, kCharacters)));
        if (pick < 36) return click(layout.button(between(115, 135)));
        if (pick < 44) return click(anywhere(), 3);
        if (pick < 52) return click(layout.button(mainButton()));
        if (pick < 62) return click(anywhere());
        if (pick < 70) return click(anywhere(), 1, between(3, 6));
        if (pick < 78) return "key " + std::string(kKeys[between(0, std::size(kKeys) - 1)]);
        if (pick < 82) return at(anywhere()) + " mousedown 1 mousedown 3 mouseup 1 mouseup 3";
        if (pick < 92) return click(layout.startOption(between(40, 44)));
        return {};
    }
    std::chrono::milliseconds pause() {
        if (longPauses_ && between(0, 9) == 0)
            return std::chrono::milliseconds(between(10500, 12000));
        return std::chrono::milliseconds(between(500, 2500));
    }
    std::chrono::milliseconds gap() { return std::chrono::milliseconds(between(20, 400)); }
    bool leaves() { return between(0, 59) == 0; }
    int between(int low, int high) { return std::uniform_int_distribution(low, high)(random_); }

private:
    static constexpr const char* kKeys[] = {"s", "n", "x", "Return", "Escape", "asterisk"};

    int mainButton() {
        const int id = between(101, 115);  // 114 leaves, so only seldom
        return id == 114 ? 136 : id == 115 ? 137 : id;
    }
    Point anywhere() { return {between(0, kScreenWidth - 1), between(0, kScreenHeight - 1)}; }
    std::string at(Point p) const {
        return "mousemove --sync --window " + window_ + ' ' + std::to_string(p.x) + ' ' +
               std::to_string(p.y);
    }
    std::string click(Point p, int button = 1, int times = 1) const {
        return at(p) + " click --repeat " + std::to_string(times) + " --delay 15 " +
               std::to_string(button);
    }

    std::mt19937 random_;
    std::string window_;
    bool longPauses_;
};

TEST(WindowSessions, EachReplaysHeadlessToTheSameGame) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "no xdotool";
    const int sessions = sessionCount();
    const bool longPauses = sessions > 3;
    int same = 0;
    double worstMs = 0;
    for (int seed = 1; seed <= sessions; ++seed) {
        SCOPED_TRACE("session " + std::to_string(seed));
        TempDataDir scratch;
        const fs::path trace = scratch.path() / "window.trace",
                       record = scratch.path() / "game.zks";
        const std::string data = gameDataDir().string();
        WindowGame game({"--scale", "1", "--mute", "--data", data, "--record", record.string(),
                         "--trace", trace.string()});
        const std::string window = gameWindowOf(game.pid());
        ASSERT_FALSE(window.empty()) << "no window";

        RestlessPlayer player(static_cast<unsigned>(seed), window, longPauses);
        std::this_thread::sleep_for(std::chrono::milliseconds(player.between(0, 3000)));
        for (int step = 0; step < (longPauses ? 30 : 16) && game.running(); ++step) {
            std::string command = player.next();
            if (player.leaves())
                command = "mousemove --sync --window " + window + ' ' +
                          where(gameLayout().button(114)) + " click 1";
            if (command.empty()) {
                std::this_thread::sleep_for(player.pause());
                continue;
            }
            // A window that has just gone (the player left) is no failure.
            (void)std::system(("timeout 30 xdotool " + command + " 2>/dev/null").c_str());
            std::this_thread::sleep_for(player.gap());
        }
        if (game.running()) askWindowToClose(window);
        ASSERT_EQ(game.waitForExit(60), 0) << readText(trace);

        const fs::path replay = scratch.path() / "replay.trace";
        const int replayStatus =
            std::system((std::string(ZK_GAME_EXE) + " --headless --data " + data + " --script " +
                         record.string() + " --trace " + replay.string())
                            .c_str());
        EXPECT_EQ(replayStatus, 0);
        double largestMs = 0;
        const std::string difference =
            compareEvents(sharedEvents(readText(trace)), sharedEvents(readText(replay)), largestMs);
        EXPECT_EQ(difference, "") << "recording:\n" << readText(record);
        EXPECT_LT(largestMs, 100) << "recording:\n" << readText(record);
        if (difference.empty()) ++same, worstMs = std::max(worstMs, largestMs);
    }
    std::cout << same << " of " << sessions
              << " sessions replayed to the same game; the largest time difference among them "
              << worstMs << " ms\n";
}

}  // namespace
}  // namespace zk::test
