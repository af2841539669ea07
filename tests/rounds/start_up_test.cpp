// Start-up: its order, the state it leaves, and the missing mouse.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/main_program.h"
#include "machine/errors.h"
#include "support/live_player.h"

namespace zk::test {
namespace {

// Finds the first occurrence. A missing text is reported here but does not stop the test; it
// yields npos, the largest value, so later order checks still run.
std::size_t positionOf(const std::string& trace, const std::string& what) {
    const auto at = trace.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    return at;
}

TEST(StartUp, WithoutAMouseTheProgramSaysSoAndEnds) {
    // The script takes the mouse away before the program starts. The program is expected to leave
    // by throwing ProgramEnd, which carries the exit status, so a normal return is a failure.
    Rig rig("nomouse\nwait 10\n");
    try {
        mainProgram(rig.machine);
        FAIL() << "the program went on";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.status, 0);
    }
    const std::string trace = rig.trace();
    const auto message = positionOf(
        trace, "print 1 1 10 \"           ¡ No está instalado el controlador del ratón !\"\n");
    // The character file is read first; after the message only the refusal
    // sounds, and nothing waits for a key.
    EXPECT_LT(positionOf(trace, "GENTE.DAT"), message);
    const auto after = rig.traceLines("");
    int sounds = 0, others = 0;
    // Set at the message line, which is itself counted in neither sum. From then on a line that is
    // no sound, such as a wait for a key, lands in others and fails the test.
    bool past = false;
    for (const std::string& line : after) {
        if (line.find("No está instalado") != std::string::npos)
            past = true;
        else if (past && line.find(" sound ") != std::string::npos)
            ++sounds;
        else if (past)
            ++others;
    }
    // These 65 sound lines together make up the single refusal counted below.
    EXPECT_EQ(sounds, 65);
    EXPECT_EQ(others, 0);
    EXPECT_EQ(refusalsIn(trace), 1);
}

TEST(StartUp, AMissingCharacterFileIsReportedBeforeTheMissingMouse) {
    // Nothing is written to this directory, so both faults are present at once and the test shows
    // which is met first. Only BasicError is caught: the ProgramEnd of the mouse message would
    // escape and fail the test.
    TempDataDir empty;
    Rig rig("nomouse\n", empty.path());
    try {
        mainProgram(rig.machine);
        FAIL() << "the program went on";
    } catch (const BasicError& error) {
        EXPECT_EQ(error.text, "File not found");
    }
    EXPECT_EQ(rig.trace().find("No está instalado"), std::string::npos);
}

TEST(StartUp, PreparesTheBoardInOrderAndOpensTheStartingSidePanel) {
    LivePlayer p;
    Game& g = p.game;
    // Neither the body nor the player does anything, so the state checked below is what start-up
    // alone left. The status -1 means that the body returned without the program ending.
    EXPECT_EQ(p.run([](Game&) {}, [](LivePlayer&) {}), -1);
    const std::string trace = p.trace();
    const auto characters = positionOf(trace, "GENTE.DAT");
    const auto picture = positionOf(trace, "Velmar");
    const auto welcome = positionOf(trace, "\"BIENVENIDOS A ¿ZURBALIKONDERA? 1.0\"");
    const auto tune = positionOf(trace, "PRESEN.SND");
    const auto panel = positionOf(trace, "cua77_1.GGP");
    EXPECT_LT(characters, picture);
    EXPECT_LT(picture, welcome);
    EXPECT_LT(welcome, tune);
    EXPECT_LT(tune, panel);
    // The literal stands for C: followed by two backslashes.
    EXPECT_EQ(g.s.dataDir, "C:\\\\");
    EXPECT_EQ(g.s.skillLevel, 1);
    // The level buttons have flags 6 + level, so flag 7 goes with level 1 above.
    EXPECT_EQ(g.s.buttonFlag[7], 1);
    EXPECT_EQ(g.s.alternateStartFlag(), 1);
    EXPECT_EQ(g.s.indicatorName, Indicator::leftButton);
}

// The program itself, run on a script as a player or a bug report would.
TEST(StartUp, TheProgramRunsAScriptWithoutAMouse) {
    const std::string script = std::string(ZK_SOURCE_DIR) + "/tests/rounds/scripts/no_mouse.zks";
    const std::string trace = ::testing::TempDir() + "no_mouse.trace";
    const std::string command = std::string(ZK_GAME_EXE) + " --headless --data " + ZK_DATA_DIR +
                                " --script " + script + " --trace " + trace;
    // Runs the built executable as a separate process, so its command line options and its exit
    // status are tested too.
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::ifstream in(trace);
    // Stream buffer iterators keep white space, so the trace is read unchanged, and it is all in
    // memory before the file is removed.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::remove(trace);
    EXPECT_NE(text.find("¡ No está instalado el controlador del ratón !"), std::string::npos);
    EXPECT_NE(text.find(" exit 0"), std::string::npos);
}

}  // namespace
}  // namespace zk::test
