// The window host's input, clock and screenshot under SDL's dummy video
// driver: events are made by hand and what reaches the machine is checked.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "hosts/sdl/sdl_host.h"
#include "hosts/sdl/window_policy.h"
#include "hosts/support/render.h"
#include "hosts/support/session.h"
#include "support/rig.h"
#include "window/window_fixture.h"

namespace zk::test {
namespace {

namespace fs = std::filesystem;

// Each test pushes SDL events by hand, polls the host once and compares what the sink wrote down.
// The members' order matters: dummy sets the driver hint before host is built and, as members are
// destroyed in reverse, takes it back only after host is gone.
class WindowInput : public ::testing::Test {
protected:
    // Hands over the events of this one poll and leaves the sink empty for the next. When the
    // host's poll throws, the exchange is not reached and the events stay in the sink.
    std::vector<std::string> poll() {
        host.poll(sink, view, host.nowMs());
        return std::exchange(sink.events, {});
    }

    DummyVideo dummy;
    SdlHost host{{.scale = 1, .mute = true}};
    RecordingSink sink;
    StillView view;
};

using Events = std::vector<std::string>;

// One text event may carry several characters, and each must arrive as a key of one code page 850
// byte. A character without such a byte is dropped by itself: of the three in the last case the
// first and third still come through.
TEST_F(WindowInput, TypedTextArrivesInCodePage850) {
    const struct {
        const char* typed;
        Events keys;
    } cases[] = {
        {"ñ", {"key \xA4"}},
        {"Ñ", {"key \xA5"}},
        {"¿", {"key \xA8"}},
        {"á", {"key \xA0"}},
        {"ü", {"key \x81"}},
        {"a", {"key a"}},
        {" ", {"key  "}},
        {"€", {}},                        // code page 850 has no euro
        {"♪", {}},                        // a control byte's picture types nothing
        {"ñ日a", {"key \xA4", "key a"}},  // each character its own key
    };
    for (const auto& c : cases) {
        pushText(c.typed);
        EXPECT_EQ(poll(), c.keys) << c.typed;
    }
}

// Keys with no character of their own arrive as two bytes, a zero and then the scan code, as a DOS
// program reads them. The zero is why those literals carry the s suffix: without it the string
// would end before the scan code.
TEST_F(WindowInput, KeysWithoutTextComeAsADosKeyboardGivesThem) {
    using namespace std::string_literals;
    const struct {
        SDL_Keycode key;
        Uint16 modifiers;
        Events keys;
    } cases[] = {
        {SDLK_RETURN, KMOD_NONE, {"key \r"}},
        {SDLK_KP_ENTER, KMOD_NONE, {"key \r"}},
        {SDLK_ESCAPE, KMOD_NONE, {"key \x1b"}},
        {SDLK_BACKSPACE, KMOD_NONE, {"key \x08"}},
        {SDLK_TAB, KMOD_NONE, {"key \t"}},
        {SDLK_UP, KMOD_NONE, {"key \0\x48"s}},
        {SDLK_DOWN, KMOD_NONE, {"key \0\x50"s}},
        {SDLK_LEFT, KMOD_NONE, {"key \0\x4B"s}},
        {SDLK_RIGHT, KMOD_NONE, {"key \0\x4D"s}},
        {SDLK_F1, KMOD_NONE, {"key \0\x3B"s}},
        {SDLK_F10, KMOD_NONE, {"key \0\x44"s}},
        {SDLK_a, KMOD_NONE, {}},       // letters come as text
        {SDLK_SPACE, KMOD_NONE, {}},   // and so does the space
        {SDLK_RETURN, KMOD_LALT, {}},  // the window's fullscreen switch
        {SDLK_F11, KMOD_NONE, {}},     // and its other one
    };
    for (const auto& c : cases) {
        pushKey(c.key, c.modifiers);
        EXPECT_EQ(poll(), c.keys) << SDL_GetKeyName(c.key);
    }
}

// The mask has 1 for the left button and 2 for the right, so the four changes give 1, 3, 2 and 0.
// Each is preceded by a move to its own place, and all come out of a single poll. The middle
// button leaves no trace, not even its move to 25 26.
TEST_F(WindowInput, EveryButtonChangeArrivesInOrderWhereItHappened) {
    pushButton(SDL_BUTTON_LEFT, true, 10, 11);
    pushButton(SDL_BUTTON_RIGHT, true, 20, 21);
    pushButton(SDL_BUTTON_MIDDLE, true, 25, 26);  // the game's mouse has two buttons
    pushButton(SDL_BUTTON_LEFT, false, 30, 31);
    pushButton(SDL_BUTTON_RIGHT, false, 40, 41);
    EXPECT_EQ(poll(), (Events{"move 10 11", "buttons 1", "move 20 21", "buttons 3", "move 30 31",
                              "buttons 2", "move 40 41", "buttons 0"}));
}

// Each axis is clamped separately to 0..639 and 0..479: 700, -5 becomes 639 0, the right edge of
// the top row.
TEST_F(WindowInput, ThePointerStaysOnThePicture) {
    const struct {
        int windowX, windowY;
        const char* move;
    } cases[] = {
        {0, 0, "move 0 0"},      {639, 479, "move 639 479"}, {321, 17, "move 321 17"},
        {700, -5, "move 639 0"}, {-3, 500, "move 0 479"},
    };
    for (const auto& c : cases) {
        pushMotion(c.windowX, c.windowY);
        EXPECT_EQ(poll(), Events{c.move}) << c.windowX << ',' << c.windowY;
    }
}

TEST_F(WindowInput, ClosingTheWindowEndsTheProgram) {
    pushQuit();
    EXPECT_THROW(poll(), ProgramEnd);
    // The sink throws from onClose after writing the event down, so it is still here to be
    // checked.
    EXPECT_EQ(sink.events, Events{"close"});
}

TEST_F(WindowInput, AWaitEndsAtAKeyOnlyWhenAsked) {
    const struct {
        bool stopOnKey;
        // The long wait can only pass by being cut short, the short one only by running its full
        // 30 ms.
        double waitMs;
    } cases[] = {{true, 60000}, {false, 30}};
    for (const auto& c : cases) {
        pushText("x");
        const double until = host.nowMs() + c.waitMs;
        host.waitUntil(until, c.stopOnKey, sink, view);
        EXPECT_EQ(host.nowMs() < until, c.stopOnKey);
        // The key reaches the sink either way; stopOnKey decides only whether the wait ends at it.
        EXPECT_EQ(std::exchange(sink.events, {}), Events{"key x"});
    }
}

// A home folder of the test's own whose pictures folder xdg-user-dir names
// "Bilder", as a German desktop has it.
class TemporaryHome {
public:
    // The process id in the name keeps test programs running at the same time out of each other's
    // folders.
    TemporaryHome() : path_(fs::temp_directory_path() / ("zk-home-" + std::to_string(::getpid()))) {
        fs::create_directories(path_ / ".config");
        fs::create_directories(pictures());
        std::ofstream(path_ / ".config" / "user-dirs.dirs")
            << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
        ::setenv("HOME", path_.c_str(), 1);
        ::unsetenv("XDG_CONFIG_HOME");
    }
    ~TemporaryHome() { fs::remove_all(path_); }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;
    fs::path pictures() const { return path_ / "Bilder"; }

private:
    fs::path path_;
};

TEST_F(WindowInput, F12SavesThePictureInThePicturesFolderSaysSoAndTheGameSeesNoKey) {
    const TemporaryHome home;
    const TestPicture picture;
    host.present(picture.frame());
    // Beside the pictures folder rather than in it, or the search for new files below would find
    // it too.
    const fs::path expected = home.pictures() / "../expected.bin";
    writeFramePng(picture.frame(), expected);
    std::vector<fs::path> saved;
    // The second shot shows that a further picture gets a file of its own, whose name is not yet
    // in saved.
    for (int shot = 1; shot <= 2; ++shot) {
        pushKey(SDLK_F12);
        // The poll takes the screenshot itself, so the file must be there once it returns, with
        // nothing passed to the sink.
        EXPECT_EQ(poll(), Events{});
        // The new file, and the title naming it.
        fs::path added;
        for (const auto& entry : fs::directory_iterator(home.pictures()))
            if (std::ranges::find(saved, entry.path().filename()) == saved.end())
                added = entry.path().filename();
        ASSERT_FALSE(added.empty()) << "shot " << shot;
        saved.push_back(added);
        EXPECT_TRUE(added.string().starts_with("zurbalikondera-")) << added;
        EXPECT_EQ(added.extension(), ".png");
        // Compared byte for byte with a PNG written straight from the frame: the file holds the
        // game's picture, whatever the window shows.
        EXPECT_EQ(readText(home.pictures() / added), readText(expected)) << added;
        EXPECT_EQ(host.windowTitle(), "¿Zurbalikondera? - Screenshot saved: " + added.string());
    }
}

// The fixture's host is muted, so a refusal has to be seen instead of heard. The expected flash is
// made from the plain picture with the same invertArea, then compared with the window's own
// pixels.
TEST_F(WindowInput, WithoutSoundARefusalFlashesItsAreaOnceAndTheGamesPictureStays) {
    const TestPicture picture;
    host.present(picture.frame());
    std::vector<std::uint32_t> plain(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
    renderFrame(picture.frame(), plain);
    std::vector<std::uint32_t> flashed = plain;
    const PictureArea strip{25, 12, 391, 32};
    invertArea(flashed, strip);

    host.refusalCue(strip);
    EXPECT_EQ(host.readWindow().argb, flashed);
    // Long enough for the flash to end. No new frame is presented, so the host itself must bring
    // the plain picture back during the wait.
    host.waitUntil(host.nowMs() + 300, false, sink, view);
    EXPECT_EQ(host.readWindow().argb, plain);
}

// The host's only window, found through SDL.
SDL_Window* onlyWindow() {
    // SDL numbers windows from 1 and returns null for an id without a window; the limit ends the
    // search when there is none.
    for (Uint32 id = 1; id < 1000; ++id)
        if (SDL_Window* window = SDL_GetWindowFromID(id)) return window;
    return nullptr;
}

TEST_F(WindowInput, TheWindowCannotBeMadeSmallerThanThePicture) {
    host.readWindow();  // shown, as the player sees it
    SDL_Window* window = onlyWindow();
    ASSERT_NE(window, nullptr);
    int width = 0, height = 0;
    SDL_GetWindowMinimumSize(window, &width, &height);
    EXPECT_EQ(width, kScreenWidth);
    EXPECT_EQ(height, kScreenHeight);
    // Asking for less than the minimum checks that the limit is applied, not just recorded: the
    // size read back must still be 640x480.
    SDL_SetWindowSize(window, 300, 200);
    SDL_GetWindowSize(window, &width, &height);
    EXPECT_EQ(width, kScreenWidth);
    EXPECT_EQ(height, kScreenHeight);
}

// A key held down: SDL repeats its press with the repeat flag set.
void pushRepeat(SDL_Keycode key, Uint16 modifiers) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.repeat = 1;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    SDL_PushEvent(&event);
}

// Full screen and back once a press of either switch: a switch held down
// repeats, and its repeats change nothing.
TEST_F(WindowInput, AFullScreenSwitchHeldDownSwitchesOnce) {
    host.readWindow();  // shown, as the player sees it
    SDL_Window* window = onlyWindow();
    ASSERT_NE(window, nullptr);
    const auto fullScreen = [window] {
        // SDL's desktop full screen flag contains this bit too, so the test holds for either kind
        // of full screen.
        return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
    };
    const struct {
        SDL_Keycode key;
        Uint16 modifiers;
    } switches[] = {{SDLK_F11, KMOD_NONE}, {SDLK_RETURN, KMOD_LALT}, {SDLK_KP_ENTER, KMOD_RALT}};
    // Each switch is pressed twice, into full screen and back, so the next one starts from a plain
    // window again. The three repeats after each press must leave the state alone; an odd number
    // would show up as a wrong state if each one switched.
    for (const auto& s : switches)
        for (const bool full : {true, false}) {
            pushKey(s.key, s.modifiers);
            EXPECT_EQ(poll(), Events{});
            EXPECT_EQ(fullScreen(), full) << SDL_GetKeyName(s.key) << " pressed";
            for (int repeat = 1; repeat <= 3; ++repeat) {
                pushRepeat(s.key, s.modifiers);
                EXPECT_EQ(poll(), Events{});
                EXPECT_EQ(fullScreen(), full) << SDL_GetKeyName(s.key) << " repeat " << repeat;
            }
        }
}

// In a window more than twice the picture's size the picture is shown at
// twice its size, centred, and the window round it is black, whatever its
// pixels held before.
TEST_F(WindowInput, AScaledPictureIsCentredInBlack) {
    constexpr int kWidth = 1400, kHeight = 1000;
    // Twice the picture is 1280x960, which leaves (1400 - 1280) / 2 = 60 columns at each side and
    // (1000 - 960) / 2 = 20 rows above and below.
    constexpr int kLeft = (kWidth - 2 * kScreenWidth) / 2, kTop = (kHeight - 2 * kScreenHeight) / 2;
    host.readWindow();
    SDL_Window* window = onlyWindow();
    ASSERT_NE(window, nullptr);
    SDL_SetWindowSize(window, kWidth, kHeight);
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    ASSERT_NE(surface, nullptr);
    // White stands for old contents: any border pixel the host fails to paint stays white and is
    // counted as wrong.
    SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 255, 255, 255));

    const TestPicture picture;
    host.present(picture.frame());
    const WindowPicture shown = host.readWindow();
    ASSERT_EQ(shown.width, kWidth);
    ASSERT_EQ(shown.height, kHeight);
    std::vector<std::uint32_t> expected(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
    renderFrame(picture.frame(), expected);
    // Counted instead of checked one by one, so a misplaced picture gives two numbers and not up
    // to 1.4 million failures.
    int wrongPicture = 0, wrongBorder = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // The top byte is forced to full, so only the colour decides.
            const std::uint32_t pixel =
                shown.argb[static_cast<std::size_t>(y * kWidth + x)] | 0xFF000000u;
            // Two window pixels share one picture pixel: x of 60 and 61 both give 0, and 1339
            // gives 639. Division rounds towards zero, so x of 59 gives 0 as well, which is why
            // onPicture also compares x and y with the left and top edges.
            const int px = (x - kLeft) / 2, py = (y - kTop) / 2;
            const bool onPicture =
                x >= kLeft && y >= kTop && px < kScreenWidth && py < kScreenHeight;
            if (onPicture)
                wrongPicture += pixel != expected[static_cast<std::size_t>(py * kScreenWidth + px)];
            else
                wrongBorder += pixel != 0xFF000000u;
        }
    EXPECT_EQ(wrongPicture, 0);
    EXPECT_EQ(wrongBorder, 0);
}

TEST(WindowRefusal, WithSoundNothingFlashes) {
    const DummyVideo dummy;
    // Set before the host is built without mute, so that it has sound on a machine with no sound
    // card.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    SdlHost host({.scale = 1});
    const TestPicture picture;
    host.present(picture.frame());
    std::vector<std::uint32_t> plain(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
    renderFrame(picture.frame(), plain);
    // The same area that flashes on a muted host; here the window must keep the plain picture.
    host.refusalCue({25, 12, 391, 32});
    EXPECT_EQ(host.readWindow().argb, plain);
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);
}

// The session stands between the test and the window: it takes the start time and the missing
// mouse from the script, and its poll feeds the script's input to the sink. 08:30:00 is 8.5 hours,
// or 30600 seconds.
TEST(WindowScript, AScriptIsPlayedThroughTheWindowsPolls) {
    const DummyVideo dummy;
    std::istringstream script("time 08:30:00\nnomouse\nmove 10 20\nkey ñ\nclose\n");
    std::ostringstream traceText;
    Trace trace(traceText);
    ScriptPlayer player(script, &trace);
    SdlHost window({.scale = 1, .mute = true});
    Session host(window, {&player, &trace});
    EXPECT_EQ(host.startSecondsOfDay(), 8.5 * 3600);
    EXPECT_FALSE(host.mousePresent());

    RecordingSink sink;
    const StillView view;
    // One poll plays the move, the key and the close, and the sink's exception ends it.
    EXPECT_THROW(host.poll(sink, view, host.nowMs()), ProgramEnd);
    EXPECT_EQ(sink.events, (Events{"move 10 20", "key \xA4", "close"}));
    // The trace repeats the script's line in its own UTF-8, while the sink above received the code
    // page byte.
    EXPECT_NE(traceText.str().find("done key ñ\n"), std::string::npos) << traceText.str();
}

}  // namespace
}  // namespace zk::test
