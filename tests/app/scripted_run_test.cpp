// The program itself, run headless with a script as players' bug reports
// and replays run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>

#include "support/rig.h"

namespace {

struct GameRun {
    int status = -1;
    std::string out;
};

// Runs the game with the script on standard input; the trace goes to
// standard output.
GameRun runGame(const std::string& script, const std::string& extraOptions = "") {
    zk::test::TempDataDir scratch;
    scratch.write("script.txt", script);
    const std::string command = std::string(ZK_GAME_EXE) + " --headless --script " +
                                (scratch.path() / "script.txt").string() + " --trace - " +
                                extraOptions + " 2>&1";
    GameRun run;
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::array<char, 4096> buffer;
    while (std::fgets(buffer.data(), buffer.size(), pipe.get())) run.out += buffer.data();
    run.status = WEXITSTATUS(pclose(pipe.release()));
    return run;
}

TEST(ScriptedRun, NoMouseDriverEndsWithItsMessage) {
    const GameRun run = runGame("nomouse\nwait 10\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_NE(
        run.out.find("print 1 1 10 \"           ¡ No está instalado el controlador del ratón !\""),
        std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("sound 130 16.484"), std::string::npos);
    EXPECT_NE(run.out.find("exit 0"), std::string::npos);
}

TEST(ScriptedRun, StartsUpGreetsAndEndsWithTheScript) {
    const GameRun run = runGame("until \"BIENVENIDOS\" 5\nwait 1\n");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("open \"C:\\\\\\\\GENTE.DAT\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("BIENVENIDOS A ¿ZURBALIKONDERA? 1.0"), std::string::npos);
    EXPECT_NE(run.out.find(" end\n"), std::string::npos);
}

TEST(ScriptedRun, AMissingDataDirectoryNamesThePlaceTried) {
    zk::test::TempDataDir empty;
    const std::string place = "  " + empty.path().string() + " (--data)";
    const GameRun run = runGame("wait 1\nkey a\nwait 1\n", "--data " + empty.path().string());
    EXPECT_EQ(run.status, 1);
    // On the game's error screen, then on standard error.
    EXPECT_NE(run.out.find("error \"Data directory not found\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("print 3 1 7 \"" + place + "\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("zurbalikondera: Data directory not found\nLooked in:\n" + place + "\n"),
              std::string::npos);
}

TEST(ScriptedRun, ADataFileMissingFromTheDataIsNamed) {
    zk::test::TempDataDir partial;
    partial.write("GENTE.DAT", "");
    const GameRun run = runGame("wait 1\nkey a\nwait 1\n", "--data=" + partial.path().string());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("zurbalikondera: "), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find("Data directory not found"), std::string::npos) << run.out;
}

TEST(ScriptedRun, AnUntilThatNeverComesFailsWithStatusThree) {
    const GameRun run = runGame("until \"NUNCA JAMAS\" 2\n");
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.out.find("until failed"), std::string::npos) << run.out;
}

}  // namespace
