// The Windows program's own window under Wine on the X display (Xvfb in
// CI): the starting screen the same, pixel for pixel, as the native
// program's; the start chosen, a face picked and a question answered with
// xdotool's clicks; the window's close button ending the game with status 0.
// F12 saves that screen into the Pictures folder; full screen shows it at a
// whole multiple and back in the window as it was; muted, a refusal
// flashes the status strip.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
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
#include "windows/whole_window.h"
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
    void click(Point at, int button = 1) {
        xdotool("mousemove --sync --window " + window + ' ' + where(at) + " click " +
                std::to_string(button));
    }

    // The game in its window, traced, under `wine` (the shared prefix when
    // none), and the window found.
    void start(const std::string& options, const FreshWinePrefix* wine = nullptr) {
        game = std::make_unique<WineProgram>(
            underWine(scratch.path(), (windowsBuild() / "zurbalikondera.exe").string(),
                      options + " --data " + quoted(gameDataDir().string()) + " --trace " +
                          quoted(tracePath.string()),
                      wine ? wine->environment() : "", wine ? wine->prefix() : winePrefix()));
        window = runCommand(
                     "timeout 60 xdotool search --sync --onlyvisible --name Zurbalikondera | "
                     "head -1")
                     .out;
        while (!window.empty() && window.back() == '\n') window.pop_back();
        ASSERT_FALSE(window.empty()) << "no window";
    }

    // The starting-side panel with the pointer where the native screen has it.
    void toTheStartingSide() {
        ASSERT_NO_FATAL_FAILURE(waitFor("BIENVENIDOS A ¿ZURBALIKONDERA? 1.0"));
        ASSERT_NO_FATAL_FAILURE(xdotool("mousemove --sync --window " + window + ' ' +
                                        where(kPointerAtTheShot) + " key x"));
        ASSERT_NO_FATAL_FAILURE(waitFor("cua77_1.GGP"));
        std::this_thread::sleep_for(2s);  // the panel drawn, the pointer over it
    }

    void closeWithStatusZero() {
        ASSERT_TRUE(askWindowToClose(window));
        EXPECT_EQ(game->waitForExit(60), 0);
        EXPECT_NE(readText(tracePath).find("exit 0"), std::string::npos) << readText(tracePath);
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
    ASSERT_NO_FATAL_FAILURE(start("--scale 1 --mute"));
    ASSERT_NO_FATAL_FAILURE(toTheStartingSide());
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

    closeWithStatusZero();
}

// Whether the window shows the picture enlarged by the largest whole
// multiple that fits, centred, and black round it (every third pixel looked
// at).
bool showsAtAWholeMultiple(const WholeWindow& shown, const RgbPicture& picture) {
    const int scale = std::min(shown.width / kScreenWidth, shown.height / kScreenHeight);
    if (scale < 1) return false;
    const int left = (shown.width - scale * kScreenWidth) / 2;
    const int top = (shown.height - scale * kScreenHeight) / 2;
    for (int y = 0; y < shown.height; y += 3)
        for (int x = 0; x < shown.width; x += 3) {
            const int px = (x - left) / scale, py = (y - top) / scale;
            const bool onPicture = x >= left && y >= top && px < kScreenWidth && py < kScreenHeight;
            unsigned long expected = 0;
            if (onPicture) {
                const std::uint8_t* rgb =
                    &picture.rgb[3 * static_cast<std::size_t>(py * picture.width + px)];
                expected = (rgb[0] << 16) | (rgb[1] << 8) | rgb[2];
            }
            if (shown.at(x, y) != expected) return false;
        }
    return true;
}

// Waits (up to 30 s) until the window satisfies `wanted`; its last grab.
WholeWindow waitForWindow(const std::string& window,
                          const std::function<bool(const WholeWindow&)>& wanted) {
    WholeWindow shown = grabWholeWindow(window);
    for (int tries = 0; tries < 300 && !wanted(shown); ++tries) {
        std::this_thread::sleep_for(100ms);
        shown = grabWholeWindow(window);
    }
    return shown;
}

// The screenshots in a folder.
std::vector<fs::path> screenshotsIn(const fs::path& folder) {
    std::vector<fs::path> shots;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == ".png") shots.push_back(entry.path());
    return shots;
}

// On a computer of its own (so that the Pictures folder is the test's).
TEST_F(WindowsWineWindow, F12SavesTheScreenInPicturesAndFullScreenShowsItAtAWholeMultiple) {
    const RgbPicture expected = nativeStartingScreen(scratch.path() / "native");
    const FreshWinePrefix wine;
    const fs::path pictures = wine.userFolder() / "Pictures";
    ASSERT_TRUE(fs::is_directory(pictures)) << pictures;
    ASSERT_NO_FATAL_FAILURE(start("--scale 1 --mute", &wine));
    ASSERT_NO_FATAL_FAILURE(toTheStartingSide());

    ASSERT_NO_FATAL_FAILURE(xdotool("key F12"));
    for (int tries = 0; tries < 300 && screenshotsIn(pictures).empty(); ++tries)
        std::this_thread::sleep_for(100ms);
    const std::vector<fs::path> shots = screenshotsIn(pictures);
    ASSERT_EQ(shots.size(), 1u) << "no screenshot in " << pictures;
    EXPECT_TRUE(shots[0].filename().string().starts_with("zurbalikondera-")) << shots[0];
    std::this_thread::sleep_for(1s);  // written whole
    EXPECT_EQ(readPng(shots[0]).rgb, expected.rgb);
    EXPECT_NE(runCommand("xdotool getwindowname " + window)
                  .out.find("Screenshot saved: " + shots[0].filename().string()),
              std::string::npos);

    // Either switch, each way.
    for (const char* keys : {"F11", "alt+Return", "alt+Return", "F11"}) {
        const WholeWindow before = grabWholeWindow(window);
        const bool toFullScreen = before.width < before.screenWidth;
        ASSERT_NO_FATAL_FAILURE(xdotool(std::string("key ") + keys));
        const WholeWindow after = waitForWindow(window, [&](const WholeWindow& shown) {
            const bool full =
                shown.width == shown.screenWidth && shown.height == shown.screenHeight;
            return full == toFullScreen && showsAtAWholeMultiple(shown, expected);
        });
        EXPECT_EQ(after.width == after.screenWidth, toFullScreen) << keys;
        EXPECT_TRUE(showsAtAWholeMultiple(after, expected))
            << keys << ": " << after.width << "x" << after.height;
        if (!toFullScreen) {
            EXPECT_EQ(after.width, kScreenWidth) << "back at its scale";
        }
    }
    closeWithStatusZero();
}

// Muted, a right click before a face is picked is refused: the status strip
// shows inverted for a moment, then as it was.
TEST_F(WindowsWineWindow, MutedARefusalFlashesTheStatusStrip) {
    ASSERT_NO_FATAL_FAILURE(start("--scale 1 --mute"));
    ASSERT_NO_FATAL_FAILURE(toTheStartingSide());
    const Layout& layout = gameLayout();
    ASSERT_NO_FATAL_FAILURE(click(layout.startOption(40)));
    ASSERT_NO_FATAL_FAILURE(click(layout.startOption(44)));
    ASSERT_NO_FATAL_FAILURE(waitFor("...ELIGE TU PERSONAJE..."));
    const Point away{300, 300};
    ASSERT_NO_FATAL_FAILURE(xdotool("mousemove --sync --window " + window + ' ' + where(away)));
    std::this_thread::sleep_for(1s);
    const WholeWindow plain = grabWholeWindow(window);
    ASSERT_GE(plain.width, kScreenWidth);

    const PictureArea strip{25, 12, 391, 32};
    const auto flashed = [&](const WholeWindow& shown) {
        for (int y = 0; y < kScreenHeight; y += 2)
            for (int x = 0; x < kScreenWidth; x += 2) {
                const bool inside =
                    x >= strip.x1 && x <= strip.x2 && y >= strip.y1 && y <= strip.y2;
                if (shown.at(x, y) != (plain.at(x, y) ^ (inside ? 0xFFFFFFu : 0u))) return false;
            }
        return true;
    };
    ASSERT_NO_FATAL_FAILURE(xdotool("click 3"));
    bool sawTheFlash = false;
    WholeWindow last = plain;
    for (auto end = std::chrono::steady_clock::now() + 1500ms;
         std::chrono::steady_clock::now() < end;) {
        last = grabWholeWindow(window);
        sawTheFlash = sawTheFlash || flashed(last);
    }
    EXPECT_TRUE(sawTheFlash) << "the strip never showed inverted";
    EXPECT_TRUE(last.pixels == plain.pixels) << "the flash stayed";
    closeWithStatusZero();
}

}  // namespace
}  // namespace zk::test
