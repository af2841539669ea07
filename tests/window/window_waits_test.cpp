// What the window host does by itself while the game waits: the player
// sees a frame given just before the wait, a refusal's flash ends on time,
// and a quiet sound card is closed. Looked at from outside, as the player
// sees it: the X server's picture of the window, taken from another
// connection while the host sleeps, and the process's threads.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "hosts/sdl/sdl_host.h"
#include "support/rig.h"
#include "window/window_fixture.h"
#include "window/window_game.h"
#include "window/window_grab.h"

namespace zk::test {
namespace {

using namespace std::chrono_literals;

// The window's picture `afterMs` into a wait, taken while the host sleeps.
std::future<std::vector<unsigned long>> grabLater(unsigned long window, int afterMs) {
    return std::async(std::launch::async, [=] {
        std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
        return grabWindow(window);
    });
}

// A frame of one colour.
struct SolidPicture {
    explicit SolidPicture(int colour)
        : pixels(static_cast<std::size_t>(kScreenWidth) * kScreenHeight,
                 static_cast<std::uint8_t>(colour)) {
        for (std::size_t i = 0; i < palette.size(); ++i)
            palette[i] = {static_cast<std::uint8_t>(i * 4), 20,
                          static_cast<std::uint8_t>(63 - i * 4)};
    }
    Frame frame() const { return {pixels.data(), &palette, 0, 0, false, false}; }
    std::vector<std::uint8_t> pixels;
    Palette palette;
};

class WindowWaits : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY") || std::system("command -v xdotool >/dev/null") != 0)
            GTEST_SKIP() << "no X display or no xdotool";
    }

    // The host's window, shown with a first frame.
    unsigned long show(SdlHost& host, const Frame& first) {
        host.present(first);
        host.poll(sink, view, host.nowMs());
        return std::stoul(gameWindowOf(::getpid()));
    }

    RecordingSink sink;
    StillView view;
};

// Given a moment after the last frame was shown, the next frame waits for
// its display frame; the host must wake for it, not at the end of the wait.
TEST_F(WindowWaits, AFrameGivenJustBeforeAWaitIsShownDuringIt) {
    SdlHost host({.scale = 1, .mute = true});
    const SolidPicture first(1), second(9);
    const unsigned long window = show(host, first.frame());
    host.present(first.frame());
    host.poll(sink, view, host.nowMs());  // shown now
    const std::vector<unsigned long> before = grabWindow(window);
    host.present(second.frame());
    auto during = grabLater(window, 300);
    host.waitUntil(host.nowMs() + 700, false, sink, view);
    const std::vector<unsigned long> seen = during.get();
    host.readWindow();
    EXPECT_EQ(seen, grabWindow(window)) << "the second frame was not on the screen during the wait";
    EXPECT_NE(seen, before);
}

// Muted, a refusal flashes its area for a quarter of a second, also while
// the game waits.
TEST_F(WindowWaits, ARefusalsFlashEndsOnTimeWhileTheGameWaits) {
    SdlHost host({.scale = 1, .mute = true});
    const SolidPicture picture(5);
    const unsigned long window = show(host, picture.frame());
    host.readWindow();
    const std::vector<unsigned long> plain = grabWindow(window);
    host.refusalCue({25, 12, 391, 32});
    auto flashing = grabLater(window, 100), after = grabLater(window, 550);
    host.waitUntil(host.nowMs() + 900, false, sink, view);
    EXPECT_NE(flashing.get(), plain) << "no flash";
    EXPECT_EQ(after.get(), plain) << "the flash still showed 0.55 s after the refusal";
}

// The sound card's threads of this process (SDL names them after the card).
int soundThreads() {
    int count = 0;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        std::getline(comm, name);
        count += name.starts_with("SDLAudio");
    }
    return count;
}

// Some seconds after the last tone the card is closed, so that a game
// waiting for a click wakes no sound thread.
TEST_F(WindowWaits, AQuietSoundCardIsClosedWhileTheGameWaits) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    {
        SdlHost host({.scale = 1});
        const SolidPicture picture(3);
        host.sound({host.nowMs(), 440, 100});
        show(host, picture.frame());
        host.poll(sink, view, host.nowMs());
        EXPECT_GT(soundThreads(), 0) << "the card did not open";
        for (auto end = std::chrono::steady_clock::now() + 3500ms;
             std::chrono::steady_clock::now() < end;)
            host.poll(sink, view, host.nowMs() + 1000);
        EXPECT_EQ(soundThreads(), 0) << "the card stayed open";
    }
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

// The card closed in a quiet moment cannot be opened again (the sound
// server went away; here the disk driver's folder vanished): the game plays
// on silent, saying so once, and a refusal is shown instead of heard.
TEST_F(WindowWaits, ASoundCardLostWhileQuietLeavesTheGamePlayingSilent) {
    const TempDataDir folder;
    const std::filesystem::path card = folder.path() / "gone" / "card.raw";
    std::filesystem::create_directories(card.parent_path());
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "disk");
    setenv("SDL_DISKAUDIOFILE", card.c_str(), 1);
    {
        SdlHost host({.scale = 1});
        const SolidPicture picture(6);
        host.sound({host.nowMs(), 440, 100});
        const unsigned long window = show(host, picture.frame());
        for (auto end = std::chrono::steady_clock::now() + 3500ms;
             std::chrono::steady_clock::now() < end;)
            host.poll(sink, view, host.nowMs() + 1000);
        ASSERT_EQ(soundThreads(), 0) << "the card did not rest";
        std::filesystem::remove_all(card.parent_path());
        testing::internal::CaptureStderr();
        EXPECT_NO_THROW(host.sound({host.nowMs(), 440, 100}));
        EXPECT_NO_THROW(host.sound({host.nowMs() + 100, 440, 100}));
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_TRUE(said.starts_with("zurbalikondera: no sound: ")) << said;
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        host.readWindow();
        const std::vector<unsigned long> plain = grabWindow(window);
        host.refusalCue({25, 12, 391, 32});
        host.readWindow();
        EXPECT_NE(grabWindow(window), plain) << "a refusal nobody hears must be seen";
    }
    unsetenv("SDL_DISKAUDIOFILE");
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

}  // namespace
}  // namespace zk::test
