// The window keeps the game's time: ten real windows play one script, muted
// or with no sound device at all, while the headless host plays it too. In
// every window the idle chatter starts at its second, in the player's own
// turn and while the computer waits for an answer; every print, file and
// tone comes as in the headless game, within a tenth of a second, and the
// tunes keep their rhythm to a display frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "support/command.h"
#include "support/layout.h"
#include "support/rig.h"
#include "window/window_game.h"

namespace zk::test {
namespace {

namespace fs = std::filesystem;

constexpr double kDisplayFrameMs = 1000.0 / 60;
constexpr const char* kChatterOpens = "open \"C:\\\\\\\\bocatas.dat\"";

// The welcome tune heard to its end, the player's secret, ten idle seconds
// in the player's turn, a question and the turn handed over, ten idle
// seconds before the computer's question is answered.
std::string chatterScript() {
    const Layout& layout = gameLayout();
    return "wait 9.5\n" + click(layout.startOption(40)) + "\n" + click(layout.startOption(44)) +
           "\nuntil \"...ELIGE TU PERSONAJE...\" 10\nwait 0.2\n" + click(Layout::portrait(5)) +
           "\nuntil \"...TE TOCA A TI...\" 10\nwait 10.5\n" + click(layout.button(115)) +
           "\nwait 1.5\n" + click({300, 300}, "right") +
           "\nuntil \"SI          -          NO\" 10\nwait 10.5\nclose\n";
}

struct Line {
    double ms = 0;
    std::string event;
};

std::vector<Line> lines(const std::string& trace) {
    std::vector<Line> all;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const std::size_t space = line.find(' ');
        all.push_back({std::stod(line.substr(0, space)), line.substr(space + 1)});
    }
    return all;
}

// For each prompt, how long after the second ten seconds on the chatter
// began (the deadline is the time of day then plus ten seconds, and the
// game's clock starts on a whole second); nothing when it never came.
std::vector<std::optional<double>> chatterLateness(const std::string& trace,
                                                   const std::vector<std::string>& prompts) {
    const std::vector<Line> all = lines(trace);
    std::vector<std::optional<double>> late;
    std::size_t at = 0;
    for (const std::string& prompt : prompts) {
        while (at < all.size() && all[at].event.find(prompt) == std::string::npos) ++at;
        if (at == all.size()) break;
        const double dueMs = (std::floor(all[at].ms / 1000) + 10) * 1000;
        while (at < all.size() && all[at].event != kChatterOpens) ++at;
        late.push_back(at < all.size() ? std::optional(all[at].ms - dueMs) : std::nullopt);
    }
    return late;
}

// How far the time from each tone to the next differs between two runs of
// one game, at most. The window's own work before a tune (reading its files
// on a loaded machine) may move the whole tune; its rhythm must stay.
double largestRhythmDifference(const Events& played, const Events& replayed) {
    double largest = 0;
    std::optional<std::size_t> last;
    for (std::size_t i = 0; i < played.lines.size(); ++i) {
        if (!played.lines[i].starts_with("sound ")) continue;
        if (last)
            largest = std::max(largest, std::abs((played.ms[i] - played.ms[*last]) -
                                                 (replayed.ms[i] - replayed.ms[*last])));
        last = i;
    }
    return largest;
}

TEST(WindowTiming, TenWindowsKeepTheHeadlessGamesTimeMutedOrWithoutADevice) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    TempDataDir scratch;
    const fs::path script = scratch.path() / "chatter.zks";
    scratch.write("chatter.zks", chatterScript());
    const std::string data = gameDataDir().string();
    const auto run = [&](int n) {
        return scratch.path() / ("window" + std::to_string(n) + ".trace");
    };

    std::vector<std::unique_ptr<WindowGame>> games;
    for (int n = 0; n < 10; ++n) {
        std::vector<std::string> options = {"--scale",  "1",    "--data",  data,
                                            "--script", script, "--trace", run(n).string()};
        WindowGame::Environment env;
        if (n % 2 == 0)
            options.push_back("--mute");
        else
            env.emplace_back("SDL_AUDIODRIVER", "no-such-device");
        games.push_back(std::make_unique<WindowGame>(options, env));
    }
    const fs::path headless = scratch.path() / "headless.trace";
    ASSERT_EQ(std::system((std::string(ZK_GAME_EXE) + " --headless --data " + data + " --script " +
                           script.string() + " --trace " + headless.string())
                              .c_str()),
              0);
    const Events replay = sharedEvents(readText(headless));
    const std::vector<std::string> prompts = {"...TE TOCA A TI...", "SI          -          NO"};
    ASSERT_EQ(chatterLateness(readText(headless), prompts),
              (std::vector<std::optional<double>>{0.0, 0.0}))
        << readText(headless);

    for (int n = 0; n < 10; ++n) {
        SCOPED_TRACE(n % 2 == 0 ? "window " + std::to_string(n) + ", muted"
                                : "window " + std::to_string(n) + ", no sound device");
        ASSERT_EQ(games[static_cast<std::size_t>(n)]->waitForExit(120), 0);
        const std::string trace = readText(run(n));
        for (const std::optional<double>& late : chatterLateness(trace, prompts)) {
            ASSERT_TRUE(late) << "the chatter never came:\n" << trace;
            EXPECT_GE(*late, 0) << trace;
            EXPECT_LT(*late, kDisplayFrameMs) << trace;
        }
        const Events played = sharedEvents(trace);
        double largestMs = 0;
        ASSERT_EQ(compareEvents(played, replay, largestMs), "") << trace;
        EXPECT_LT(largestMs, 100) << trace;
        EXPECT_LT(largestRhythmDifference(played, replay), kDisplayFrameMs) << trace;
    }
}

}  // namespace
}  // namespace zk::test
