// The X server goes away in the middle of a game: the program ends through
// its one way out, status 1, with a line of its own, the trace's last line
// and the recording finished; Xlib's own exit would leave neither.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "support/command.h"
#include "support/rig.h"

namespace zk::test {
namespace {

// The seconds a recording's waits add up to.
double recordedSeconds(const std::string& recording) {
    std::istringstream in(recording);
    double total = 0;
    for (std::string word; in >> word;)
        if (word == "wait") {
            double seconds = 0;
            in >> seconds;
            total += seconds;
        }
    return total;
}

TEST(WindowDisplayLoss, TheProgramEndsThroughItsWayOutWhenTheDisplayGoes) {
    if (std::system("command -v Xvfb >/dev/null") != 0) GTEST_SKIP() << "no Xvfb";
    TempDataDir scratch;
    // A display of the test's own, killed while the welcome tune plays.
    scratch.write("lose-display.sh",
                  "Xvfb -displayfd 3 -screen 0 800x600x24 3>display 2>/dev/null &\n"
                  "server=$!\n"
                  "for i in $(seq 100); do [ -s display ] && break; sleep 0.1; done\n"
                  "DISPLAY=:$(cat display) \"$1\" --scale 1 --mute --data \"$2\" "
                  "--trace game.trace --record game.zks 2>errors &\n"
                  "game=$!\n"
                  "for i in $(seq 300); do grep -q PRESEN game.trace && break; sleep 0.1; done\n"
                  "sleep 0.5\n"
                  "kill -9 $server\n"
                  "wait $game\n"
                  "echo $?\n");
    const CommandRun run =
        runCommand("cd '" + scratch.path().string() + "' && timeout 60 sh lose-display.sh '" +
                   ZK_GAME_EXE + "' '" + gameDataDir().string() + "' 2>/dev/null");
    EXPECT_EQ(run.out, "1\n") << "the game's exit status";
    EXPECT_EQ(readText(scratch.path() / "errors"),
              "zurbalikondera: the display went away, and the window with it\n");
    const std::string trace = readText(scratch.path() / "game.trace");
    ASSERT_TRUE(trace.ends_with(" exit 1\n")) << trace;
    const double exitMs = std::stod(trace.substr(trace.rfind('\n', trace.size() - 2) + 1));
    // Finished as any recording that was not closed: a grace second after
    // the end.
    const std::string recording = readText(scratch.path() / "game.zks");
    EXPECT_TRUE(recording.starts_with("time ")) << recording;
    EXPECT_GE(recordedSeconds(recording), exitMs / 1000 + 1 - 0.002) << recording;
}

}  // namespace
}  // namespace zk::test
