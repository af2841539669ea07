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

namespace zk::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The game in a window of its own process; killed if the test leaves early.
class WindowGame {
public:
    explicit WindowGame(const std::vector<std::string>& options) {
        std::vector<std::string> args = {ZK_GAME_EXE};
        args.insert(args.end(), options.begin(), options.end());
        pid_ = fork();
        if (pid_ == 0) {
            std::vector<char*> argv;
            for (std::string& arg : args) argv.push_back(arg.data());
            argv.push_back(nullptr);
            execv(ZK_GAME_EXE, argv.data());
            _exit(127);
        }
    }
    ~WindowGame() {
        if (pid_ > 0) kill(pid_, SIGKILL), waitpid(pid_, nullptr, 0);
    }
    WindowGame(const WindowGame&) = delete;
    WindowGame& operator=(const WindowGame&) = delete;

    pid_t pid() const { return pid_; }
    bool running() const { return waitpid(pid_, &status_, WNOHANG) == 0; }
    // The exit status once the game has ended by itself, else -1.
    int exitStatus() {
        if (running() || !WIFEXITED(status_)) return -1;
        pid_ = -1;
        return WEXITSTATUS(status_);
    }

private:
    pid_t pid_ = -1;
    mutable int status_ = 0;
};

// The lines of a trace with the kinds the two runs must share, without their
// milliseconds, and those milliseconds.
struct Events {
    std::vector<std::string> lines;
    std::vector<double> ms;
};

Events sharedEvents(const std::string& trace) {
    Events events;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const std::size_t space = line.find(' ');
        const std::string event = line.substr(space + 1);
        if (event.starts_with("print ") || event.starts_with("open ") ||
            event.starts_with("sound ") || event.starts_with("exit ")) {
            events.lines.push_back(event);
            events.ms.push_back(std::stod(line.substr(0, space)));
        }
    }
    return events;
}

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
    for (auto deadline = std::chrono::steady_clock::now() + 60s;
         game->running() && std::chrono::steady_clock::now() < deadline;)
        std::this_thread::sleep_for(20ms);
    ASSERT_EQ(game->exitStatus(), 0);

    const fs::path replayPath = scratch.path() / "replay.trace";
    const std::string replayCommand = std::string(ZK_GAME_EXE) + " --headless --data " +
                                      gameDataDir().string() + " --script " + recordPath.string() +
                                      " --trace " + replayPath.string();
    ASSERT_EQ(std::system(replayCommand.c_str()), 0) << readText(recordPath);

    const Events played = sharedEvents(readText(tracePath));
    const Events replayed = sharedEvents(readText(replayPath));
    const auto [window, replay] = std::mismatch(played.lines.begin(), played.lines.end(),
                                                replayed.lines.begin(), replayed.lines.end());
    ASSERT_TRUE(window == played.lines.end() && replay == replayed.lines.end())
        << "first difference, event " << window - played.lines.begin() << ": in the window "
        << (window == played.lines.end() ? "nothing" : *window) << ", in the replay "
        << (replay == replayed.lines.end() ? "nothing" : *replay) << "\nrecording:\n"
        << readText(recordPath) << "\nwindow:\n"
        << readText(tracePath) << "\nreplay:\n"
        << readText(replayPath);
    double jitter = 0;
    for (std::size_t i = 0; i < played.ms.size(); ++i)
        jitter = std::max(jitter, std::abs(played.ms[i] - replayed.ms[i]));
    RecordProperty("max_jitter_ms", std::to_string(jitter));
    std::cout << "largest difference between the window's and the replay's times: " << jitter
              << " ms over " << played.lines.size() << " events\n";
}

}  // namespace
}  // namespace zk::test
