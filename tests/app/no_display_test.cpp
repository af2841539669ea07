// Without a display the program says why it cannot open a window instead of
// running the game where nobody sees it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <memory>
#include <string>

namespace {

TEST(NoDisplay, TheWindowIsRefusedWithItsReasonAndStatusTwo) {
    // No X, no Wayland, no driver named: what a terminal without a desktop has.
    const std::string command =
        std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") +
        "XDG_RUNTIME_DIR=/nonexistent " + ZK_GAME_EXE + " --mute 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 512> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe.get())) out += buffer.data();
    const int status = pclose(pipe.release());
    EXPECT_EQ(WEXITSTATUS(status), 2) << out;
    EXPECT_EQ(out,
              "zurbalikondera: cannot open a window: no display; use --headless for scripted "
              "runs\n");
}

}  // namespace
