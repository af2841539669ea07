// Without a display the program says why it cannot open a window instead of
// running the game where nobody sees it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/command.h"
#include "support/rig.h"

namespace {

// No X, no Wayland, no driver named: what a terminal without a desktop has,
// with and without a runtime directory. Only the game's own line is shown.
TEST(NoDisplay, TheWindowIsRefusedWithItsReasonAndStatusTwo) {
    for (const char* runtime : {"XDG_RUNTIME_DIR=/nonexistent ", "-u XDG_RUNTIME_DIR "}) {
        const std::string command = std::string("env -u DISPLAY -u WAYLAND_DISPLAY ") +
                                    "-u SDL_VIDEODRIVER " + runtime + ZK_GAME_EXE + " --mute 2>&1";
        const zk::test::CommandRun run = zk::test::runCommand(command);
        EXPECT_EQ(run.status, 2) << run.out;
        EXPECT_EQ(run.out,
                  "zurbalikondera: cannot open a window: no display; use --headless for scripted "
                  "runs\n")
            << runtime;
    }
}

// The outputs asked for are finished all the same: the trace says how the
// run ended.
TEST(NoDisplay, TheTraceIsFinishedWithTheStatus) {
    const zk::test::TempDataDir scratch;
    const std::filesystem::path trace = scratch.path() / "no-window.trace";
    const std::string command =
        std::string("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ") + ZK_GAME_EXE +
        " --mute --trace " + trace.string() + " 2>/dev/null";
    EXPECT_EQ(zk::test::runCommand(command).status, 2);
    EXPECT_EQ(zk::test::readText(trace), "0 exit 2\n");
}

}  // namespace
