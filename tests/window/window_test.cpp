// The game's window on a real X display (Xvfb in CI): a click made with
// xdotool reaches the machine on the picture's own pixels, and the window
// shows the frame as renderFrame draws it, scaled whole and letterboxed.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <ostream>
#include <string>
#include <vector>

#include "hosts/sdl/sdl_host.h"
#include "hosts/support/render.h"
#include "window/window_fixture.h"

namespace zk::test {
namespace {

struct Case {
    int scale;
    int windowX, windowY;  // where xdotool clicks, inside the window
    PicturePoint pixel;    // the picture's pixel there
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << "scale " << c.scale << ", click at " << c.windowX << ',' << c.windowY;
}

// A window of this process on the X display, showing the test picture.
struct ShownWindow {
    explicit ShownWindow(int scale) : host({.scale = scale, .mute = true}) {
        view.shown = picture.frame();
        host.present(view.shown);
        host.poll(sink, view, host.nowMs());
    }
    // Polls until the sink has seen `last`, for a few seconds at most.
    void pollUntilSeen(const std::string& last) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            host.poll(sink, view, host.nowMs() + 100);
            if (!sink.events.empty() && sink.events.back() == last) return;
        }
    }

    SdlHost host;
    RecordingSink sink;
    StillView view;
    const TestPicture picture;
};

// An xdotool command whose actions name this process's window, found by its
// title and process id, as %1.
std::string onOurWindow(const std::string& actions) {
    return "timeout 10 xdotool search --sync --all --onlyvisible --pid " +
           std::to_string(::getpid()) + " --name Zurbalikondera " + actions;
}

bool canDriveTheDisplay() {
    return std::getenv("DISPLAY") && std::system("command -v xdotool >/dev/null") == 0;
}

class WindowOnScreen : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        if (!canDriveTheDisplay()) GTEST_SKIP() << "no X display or no xdotool";
    }
};

TEST_P(WindowOnScreen, AClickLandsOnThePicturesPixelAndTheWindowShowsTheFrame) {
    const Case c = GetParam();
    ShownWindow window(c.scale);
    const std::string click =
        onOurWindow("mousemove --sync --window %1 " + std::to_string(c.windowX) + ' ' +
                    std::to_string(c.windowY) + " click 1");
    ASSERT_EQ(std::system(click.c_str()), 0) << click;
    window.pollUntilSeen("buttons 0");

    // The pointer may have crossed the window on its way; what counts is
    // where the button went down and came up.
    const std::vector<std::string>& events = window.sink.events;
    const std::string at = "move " + std::to_string(c.pixel.x) + ' ' + std::to_string(c.pixel.y);
    const std::vector<std::string> tail(events.end() - std::min<std::size_t>(4, events.size()),
                                        events.end());
    EXPECT_EQ(tail, (std::vector<std::string>{at, "buttons 1", at, "buttons 0"}));

    const WindowPicture shown = window.host.readWindow();
    ASSERT_EQ(shown.width, kScreenWidth * c.scale);
    ASSERT_EQ(shown.height, kScreenHeight * c.scale);
    std::vector<std::uint32_t> expected(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
    renderFrame(window.picture.frame(), expected);
    int wrong = 0;
    for (int y = 0; y < shown.height; ++y)
        for (int x = 0; x < shown.width; ++x) {
            const std::size_t source =
                static_cast<std::size_t>(y / c.scale * kScreenWidth + x / c.scale);
            wrong += (shown.argb[static_cast<std::size_t>(y * shown.width + x)] | 0xFF000000u) !=
                     expected[source];
        }
    EXPECT_EQ(wrong, 0);
}

// An accent typed before an answer's letter would compose with it into a
// letter the game does not take ("ś"); the letter comes through as typed.
// The keys are typed while the host polls, as a player types them.
TEST(WindowKeys, ADeadKeyDoesNotSwallowTheLetterAfterIt) {
    if (!canDriveTheDisplay()) GTEST_SKIP() << "no X display or no xdotool";
    ShownWindow window(1);
    const std::string type = onOurWindow("windowfocus --sync %1 key --delay 100 dead_acute s");
    auto typed = std::async(std::launch::async, [&type] { return std::system(type.c_str()); });
    window.pollUntilSeen("key s");
    ASSERT_EQ(typed.get(), 0) << type;
    std::vector<std::string> keys = window.sink.events;
    std::erase_if(keys, [](const std::string& event) { return !event.starts_with("key"); });
    EXPECT_EQ(keys, std::vector<std::string>{"key s"});
}

INSTANTIATE_TEST_SUITE_P(WindowScales, WindowOnScreen,
                         ::testing::Values(Case{1, 100, 50, {100, 50}},
                                           Case{2, 201, 101, {100, 50}}));

}  // namespace
}  // namespace zk::test
