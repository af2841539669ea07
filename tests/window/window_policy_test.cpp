// The window host's own decisions: drivers, scale, screenshot folder and name.
#include "hosts/sdl/window_policy.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "support/rig.h"

namespace zk {
namespace {

namespace fs = std::filesystem;

// The result keeps the order of the compiled list and joins the names with commas. Wayland drops
// out when it cannot be reached, and a list with nothing visible gives an empty string.
TEST(WindowPolicy, OnlyDriversThatShowAWindowAreTried) {
    const struct {
        std::vector<std::string> compiled;
        bool wayland;
        std::string tried;
    } cases[] = {
        {{"x11", "wayland", "KMSDRM", "offscreen", "dummy", "evdev"}, true, "x11,wayland,KMSDRM"},
        {{"wayland", "x11"}, true, "wayland,x11"},
        {{"wayland", "x11"}, false, "x11"},
        {{"offscreen", "dummy"}, true, ""},
        {{}, true, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(visibleVideoDrivers(c.compiled, c.wayland), c.tried);
}

// Without its runtime directory the Wayland library only complains.
TEST(WindowPolicy, WaylandIsTriedWhereItsDisplayCanBeFound) {
    // A runtime directory is enough, with or without a display name. Without one, only a display
    // given as a full path can be found, and an empty directory counts as none.
    const struct {
        const char *runtime, *display;
        bool reachable;
    } cases[] = {
        {"/run/user/1000", nullptr, true},
        {"/run/user/1000", "wayland-1", true},
        {nullptr, "/run/user/1000/wayland-0", true},
        {nullptr, "wayland-0", false},
        {"", nullptr, false},
        {nullptr, nullptr, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(waylandReachable(c.runtime, c.display), c.reachable)
            << (c.runtime ? c.runtime : "(none)") << ", " << (c.display ? c.display : "(none)");
}

// Both corners belong to the area, so 25..391 by 12..32 is 367 by 21 pixels and equal corners give
// one. From -5 to 1 only columns and rows 0 and 1 are on the picture, which makes 4.
TEST(WindowPolicy, AFlashInvertsItsAreaOnlyAndStopsAtThePicturesEdge) {
    struct Case {
        PictureArea area;
        int inverted;  // pixels
    };
    const Case cases[] = {
        {{25, 12, 391, 32}, 367 * 21},
        {{0, 0, 0, 0}, 1},
        {{630, 470, 700, 500}, 10 * 10},  // clipped at the bottom right
        {{-5, -5, 1, 1}, 4},              // and at the top left
        {{10, 10, 5, 5}, 0},              // corners the wrong way round: nothing
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> argb(static_cast<std::size_t>(kScreenWidth) * kScreenHeight,
                                        0xFF102030u);
        invertArea(argb, c.area);
        // wrong checks the colour of every pixel, changed checks their number against the count
        // worked out by hand.
        int changed = 0, wrong = 0;
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) {
                const std::uint32_t p = argb[static_cast<std::size_t>(y * kScreenWidth + x)];
                const bool inside =
                    x >= c.area.x1 && x <= c.area.x2 && y >= c.area.y1 && y <= c.area.y2;
                // Inverting turns 10, 20, 30 into EF, DF, CF and leaves the top byte at FF.
                wrong += p != (inside ? 0xFFEFDFCFu : 0xFF102030u);
                changed += p != 0xFF102030u;
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(changed, c.inverted);
    }
}

// The scale is only ever lowered, to the largest whole one whose width and height both fit, and
// not below 1. Asked for 16 on 3840x2160 it gives 4, as 5 would need 2400 rows; asked for 1 on
// 1920x1080 it stays 1, though 2 would fit.
TEST(WindowPolicy, AScaleTooLargeForTheDesktopIsLoweredToWhatFits) {
    struct Case {
        int asked, width, height, expected;
    };
    const Case cases[] = {
        {3, 1280, 1024, 2},                                          // 1920x1440 would not fit
        {2, 1280, 1024, 2},                                          // exactly the width
        {2, 1279, 1024, 1},                                          // one pixel short
        {4, 3840, 2160, 4}, {16, 3840, 2160, 4}, {2, 2560, 900, 1},  // the height decides
        {3, 600, 400, 1},  // smaller than the picture: still 1
        {1, 1920, 1080, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(fittingScale(c.asked, c.width, c.height), c.expected)
            << c.asked << " on " << c.width << "x" << c.height;
}

TEST(WindowPolicy, ScreenshotsGoToThePicturesFolderElseHome) {
    test::TempDataDir root;
    // Writing a file is what brings the folder into being.
    root.write("home/Pictures/.keep", "");
    const fs::path home = root.path() / "home", pictures = home / "Pictures";
    const fs::path here = fs::current_path();
    struct Case {
        std::optional<std::string> xdg;
        const char* home;
        fs::path expected;
    };
    // The named folder is taken if it exists, then home, then the current folder. Home does hold a
    // Pictures folder here, yet without a usable name the answer is home itself: the folder is not
    // guessed.
    const Case cases[] = {
        {pictures.string(), home.c_str(), pictures},
        {(home / "Missing").string(), home.c_str(), home},  // named but not made
        {std::nullopt, home.c_str(), home},                 // no xdg-user-dir
        {std::string(), home.c_str(), home},
        {std::nullopt, nullptr, here},
        {std::nullopt, "/no/such/home", here},
    };
    for (const Case& c : cases) EXPECT_EQ(screenshotFolder(c.xdg, c.home), c.expected);
}

TEST(WindowPolicy, XdgUserDirNamesThePicturesFolder) {
    test::TempDataDir home;
    home.write(".config/user-dirs.dirs", "XDG_PICTURES_DIR=\"$HOME/Fotos\"\n");
    ::setenv("HOME", home.path().c_str(), 1);
    ::unsetenv("XDG_CONFIG_HOME");
    // The variable in the file comes back expanded. The test makes no Fotos folder, so the name is
    // returned without a look at whether it exists; screenshotFolder does that.
    EXPECT_EQ(xdgPicturesFolder(), (home.path() / "Fotos").string());
}

TEST(WindowPolicy, AScreenshotNeverReplacesAnother) {
    test::TempDataDir folder;
    const std::time_t when = 1'700'000'000;
    const fs::path first = freeScreenshotName(folder.path(), when);
    EXPECT_EQ(first.parent_path(), folder.path());
    // The prefix stops before the last digit of the day, so it matches whichever time zone the
    // name is written in.
    EXPECT_TRUE(first.filename().string().starts_with("zurbalikondera-2023111")) << first;
    EXPECT_EQ(first.extension(), ".png");
    // A name is taken only once its file exists, so each one is created before the next is asked
    // for. The same moment then gives -2 and -3, both added to the first name.
    std::ofstream(first) << "taken";
    const fs::path second = freeScreenshotName(folder.path(), when);
    EXPECT_EQ(second.stem(), first.stem().string() + "-2");
    std::ofstream(second) << "taken";
    EXPECT_EQ(freeScreenshotName(folder.path(), when).stem(), first.stem().string() + "-3");
}

}  // namespace
}  // namespace zk
