// The Windows program's own window under Wine on the X display (Xvfb in
// CI): the starting screen the same, pixel for pixel, as the native
// program's; the start chosen, a face picked and a question answered with
// xdotool's clicks; the window's close button ending the game with status 0.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "support/command.h"
#include "support/layout.h"
#include "support/png_reader.h"
#include "support/rig.h"
#include "window/window_close.h"
#include "window/window_game.h"
#include "window/window_grab.h"
#include "windows/wine.h"

namespace zk::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr Point kPointerAtTheShot{320, 240};

class WindowsWineWindow : public UnderWine<> {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
        if (std::system("command -v xdotool >/dev/null") != 0) GTEST_SKIP() << "no xdotool";
        UnderWine::SetUp();
    }

    void waitFor(const std::vector<std::string>& texts) {
        waitForTrace(tracePath, seen, texts, [this] { return game->running(); });
    }
    void waitFor(const std::string& text) { waitFor(std::vector{text}); }

    void xdotool(const std::string& args) {
        const std::string command = "timeout 30 xdotool " + args;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    void click(Point at) {
        xdotool("mousemove --sync --window " + window + ' ' + where(at) + " click 1");
    }

    TempDataDir scratch;
    fs::path tracePath = scratch.path() / "window.trace";
    std::unique_ptr<WineProgram> game;
    std::string window;
    std::size_t seen = 0;
};

// The native program's starting-side panel, the welcome tune cut short and
// the pointer where the test leaves it.
RgbPicture nativeStartingScreen(const fs::path& dir) {
    const std::string script = "until \"BIENVENIDOS A ¿ZURBALIKONDERA? 1.0\" 10\nkey x\nmove " +
                               where(kPointerAtTheShot) + "\nwait 2\nscreenshot start.png\n";
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << script;
    const std::string command = "cd " + quoted(dir.string()) + " && " + quoted(ZK_GAME_EXE) +
                                " --headless --script script.txt --data " +
                                quoted(gameDataDir().string());
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
    return readPng(dir / "start.png");
}

// How many of the window's sampled pixels differ from the picture's.
int differingPixels(const std::vector<unsigned long>& shown, const RgbPicture& picture) {
    int differing = 0;
    std::size_t i = 0;
    for (int y = 0; y < kScreenHeight; y += 4)
        for (int x = 0; x < kScreenWidth; x += 4, ++i) {
            const std::uint8_t* rgb =
                &picture.rgb[3 * static_cast<std::size_t>(y * picture.width + x)];
            const unsigned long expected = (rgb[0] << 16) | (rgb[1] << 8) | rgb[2];
            differing += i >= shown.size() || (shown[i] & 0xFFFFFF) != expected;
        }
    return differing;
}

TEST_F(WindowsWineWindow, ShowsTheStartAnswersAQuestionAndClosesWithStatusZero) {
    const RgbPicture expected = nativeStartingScreen(scratch.path() / "native");
    game = std::make_unique<WineProgram>(
        underWine(scratch.path(), (windowsBuild() / "zurbalikondera.exe").string(),
                  "--scale 1 --mute --data " + quoted(gameDataDir().string()) + " --trace " +
                      quoted(tracePath.string())));
    window = runCommand(
                 "timeout 60 xdotool search --sync --onlyvisible --name Zurbalikondera | "
                 "head -1")
                 .out;
    while (!window.empty() && window.back() == '\n') window.pop_back();
    ASSERT_FALSE(window.empty()) << "no window";

    ASSERT_NO_FATAL_FAILURE(waitFor("BIENVENIDOS A ¿ZURBALIKONDERA? 1.0"));
    ASSERT_NO_FATAL_FAILURE(
        xdotool("mousemove --sync --window " + window + ' ' + where(kPointerAtTheShot) + " key x"));
    ASSERT_NO_FATAL_FAILURE(waitFor("cua77_1.GGP"));
    std::this_thread::sleep_for(2s);  // the panel drawn, the pointer over it
    EXPECT_EQ(differingPixels(grabWindow(std::stoul(window)), expected), 0);

    const Layout& layout = gameLayout();
    ASSERT_NO_FATAL_FAILURE(click(layout.startOption(40)));
    ASSERT_NO_FATAL_FAILURE(click(layout.startOption(44)));
    ASSERT_NO_FATAL_FAILURE(waitFor("...ELIGE TU PERSONAJE..."));
    ASSERT_NO_FATAL_FAILURE(click(Layout::portrait(5)));
    ASSERT_NO_FATAL_FAILURE(waitFor("...TE TOCA A TI..."));
    ASSERT_NO_FATAL_FAILURE(click(layout.button(115)));
    ASSERT_NO_FATAL_FAILURE(waitFor("¿ ES UN HOMBRE O UNA MUJER ?"));
    // The computer's character is its own choice: either answer will do.
    ASSERT_NO_FATAL_FAILURE(waitFor(std::vector<std::string>{"14 \"HOMBRE\"", "14 \"MUJER\""}));

    ASSERT_TRUE(askWindowToClose(window));
    EXPECT_EQ(game->waitForExit(60), 0);
    EXPECT_NE(readText(tracePath).find("exit 0"), std::string::npos) << readText(tracePath);
}

}  // namespace
}  // namespace zk::test
