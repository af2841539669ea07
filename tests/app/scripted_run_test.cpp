// The program itself, run headless with a script as players' bug reports
// and replays run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <optional>
#include <thread>

#include "support/command.h"
#include "support/layout.h"
#include "support/rig.h"

namespace {

namespace fs = std::filesystem;

using GameRun = zk::test::CommandRun;
using zk::test::click;
using zk::test::readText;

// Runs the game with the script on standard input; the trace goes to
// standard output.
GameRun runGame(const std::string& script, const std::string& extraOptions = "",
                const std::string& traceTo = "-") {
    zk::test::TempDataDir scratch;
    scratch.write("script.txt", script);
    const std::string command = std::string(ZK_GAME_EXE) + " --headless --script " +
                                (scratch.path() / "script.txt").string() + " --trace " + traceTo +
                                " " + extraOptions + " 2>&1";
    return zk::test::runCommand(command);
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
    zk::test::TempDataDir scratch;
    const fs::path missing = scratch.path() / "missing";
    const std::string place = "  " + missing.string() + " (--data)";
    const GameRun run = runGame("wait 1\nkey a\nwait 1\n", "--data " + missing.string());
    EXPECT_EQ(run.status, 1);
    // On the game's error screen, then on standard error.
    EXPECT_NE(run.out.find("error \"Data directory not found\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("print 3 1 7 \"" + place + "\""), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("zurbalikondera: Data directory not found\nLooked in:\n" + place + "\n"),
              std::string::npos);
}

// A directory that is there but lacks the character file, named by the
// player or found, gives the game's own error for a missing file.
TEST(ScriptedRun, ADataDirectoryWithoutTheCharacterFileGivesTheGamesMissingFileError) {
    zk::test::TempDataDir empty;
    for (const std::string& naming :
         {"--data " + empty.path().string(), "env ZURBALIKONDERA_DATA=" + empty.path().string()}) {
        SCOPED_TRACE(naming);
        const bool byOption = naming.starts_with("--");
        const std::string command = std::string(byOption ? "" : naming + " ") + ZK_GAME_EXE +
                                    " --headless --script - --trace - " + (byOption ? naming : "") +
                                    " 2>&1 <<'EOF'\nwait 1\nkey a\nwait 1\nEOF";
        const GameRun run = zk::test::runCommand(command);
        EXPECT_EQ(run.status, 1);
        for (const char* line : {" error \"File not found\"\n", " print 1 1 7 \"File not found\"\n",
                                 " print 2 1 7 \"Hit any key to return to system\"\n",
                                 "\nzurbalikondera: File not found: C:\\\\GENTE.DAT\n"})
            EXPECT_NE(run.out.find(line), std::string::npos) << line << " in\n" << run.out;
        EXPECT_EQ(run.out.find("Data directory not found"), std::string::npos) << run.out;
    }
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

// The last `count` lines of a trace, without their milliseconds.
std::vector<std::string> lastLines(const std::string& trace, std::size_t count) {
    std::vector<std::string> lines;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line.substr(line.find(' ') + 1));
    if (lines.size() > count) lines.erase(lines.begin(), lines.end() - static_cast<long>(count));
    return lines;
}

// Every way a run can end leaves a complete trace in its file and the
// documented status.
TEST(WaysOut, EveryEndingFinishesTheTraceWithItsStatus) {
    enum class Data { Game, OnlyTable, WithoutTune };
    struct Case {
        const char* ending;
        Data data;
        const char* script;
        int status;
        std::vector<std::string> last;
    };
    const std::string report = "\"Hit any key to return to system\"";  // on the row after the text
    const Case cases[] = {
        {"the game's own end", Data::Game, "nomouse\nwait 10\n", 0, {"sound 150 16.484", "exit 0"}},
        {"the end of the script", Data::Game, "wait 1\n", 0, {"done wait 1", "end", "exit 0"}},
        {"the window closed", Data::Game, "wait 1\nclose\n", 0, {"done close", "exit 0"}},
        {"a bad script line", Data::Game, "wait 1\njump\n", 2, {"done wait 1", "exit 2"}},
        {"a bad first line", Data::Game, "jump\n", 2, {"exit 2"}},
        {"a setting too late", Data::Game, "wait 1\nnomouse\n", 2, {"done wait 1", "exit 2"}},
        {"an until timed out", Data::Game, "until \"NUNCA JAMAS\" 2\n", 3, {"exit 3"}},
        {"an error and its report",
         Data::OnlyTable,
         "wait 1\nkey a\nwait 1\n",
         1,
         {report, "done wait 1", "done key a", "exit 1"}},
        {"the script ends in the report",
         Data::OnlyTable,
         "wait 1\n",
         1,
         {"done wait 1", "end", "exit 1"}},
        {"an until fails in the report",
         Data::WithoutTune,
         "until \"...ELIGE TU PERSONAJE...\" 5\n",
         3,
         {report, "exit 3"}},
        {"a bad line in the report",
         Data::OnlyTable,
         "wait 1\njump\n",
         2,
         {report, "done wait 1", "exit 2"}},
    };
    // A data directory of the character table alone fails at the first
    // picture; one without the welcome tune fails after the main screen.
    zk::test::TempDataDir onlyTable, withoutTune;
    fs::copy(zk::test::gameDataDir() / "GENTE.DAT", onlyTable.path() / "GENTE.DAT");
    fs::create_directory(onlyTable.path() / "IMAGENES");
    for (const auto& entry : fs::directory_iterator(zk::test::gameDataDir()))
        if (entry.path().filename() != "PRESEN.SND")
            fs::copy(entry.path(), withoutTune.path() / entry.path().filename(),
                     fs::copy_options::recursive);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        const fs::path data = c.data == Data::Game        ? zk::test::gameDataDir()
                              : c.data == Data::OnlyTable ? onlyTable.path()
                                                          : withoutTune.path();
        const fs::path trace = onlyTable.path() / "trace.txt";
        const GameRun run = runGame(c.script, "--data " + data.string(), trace.string());
        const std::string traced = readText(trace);
        EXPECT_EQ(run.status, c.status) << run.out;
        const std::vector<std::string> last = lastLines(traced, c.last.size());
        ASSERT_EQ(last.size(), c.last.size()) << traced;
        for (std::size_t i = 0; i < last.size(); ++i)
            EXPECT_TRUE(last[i].ends_with(c.last[i])) << last[i] << " / " << c.last[i];
        EXPECT_EQ(c.data != Data::Game,
                  traced.find(" error \"File not found\"\n") != std::string::npos);
        EXPECT_EQ(run.out.find("terminate"), std::string::npos) << run.out;
        fs::remove(trace);
    }
}

// SIGINT and SIGTERM end the program as closing the window does, here while
// it waits for the next line of a script on standard input.
TEST(WaysOut, ASignalEndsTheRunAsAClosedWindow) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        zk::test::TempDataDir scratch;
        const fs::path trace = scratch.path() / "trace.txt";
        zk::test::PipedGame game({"--trace", trace.string()});
        game.say("until \"BIENVENIDOS\" 5\nwait 1\n");
        // The trace is written out whenever the game waits for the next line.
        ASSERT_TRUE(zk::test::PipedGame::waitUntilFileHolds(trace, "done wait 1"));
        // Sent again until it lands while the game waits in its read.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        std::optional<int> ended;
        while (!(ended = game.ended()) && std::chrono::steady_clock::now() < deadline) {
            game.send(signal);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        ASSERT_TRUE(ended) << "the game did not end";
        const int status = *ended;
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0);
        EXPECT_EQ(lastLines(readText(trace), 2),
                  (std::vector<std::string>{"done wait 1", "exit 0"}));
    }
}

// The trace's lines other than the script's own, and their times.
struct GameEvents {
    std::vector<std::string> lines;
    std::vector<long> ms;
};

GameEvents gameEvents(const std::string& trace) {
    GameEvents events;
    std::istringstream in(trace);
    for (std::string line; std::getline(in, line);)
        if (line.find(" done ") == std::string::npos && !line.ends_with(" end")) {
            events.lines.push_back(line.substr(line.find(' ') + 1));
            events.ms.push_back(std::stol(line));
        }
    return events;
}

// A recording of a headless game (named keys, "#", moves, both buttons, a
// question answered, a guess, its tunes and the next round) replays to the
// same game. The moments agree to the poll: the virtual
// clock moves a millisecond a poll, and a replay's polls need not fall on
// the same fractions of a millisecond as the first run's.
TEST(Recording, AHeadlessGamesRecordingReplaysItExactly) {
    zk::test::TempDataDir scratch;
    const fs::path recording = scratch.path() / "game.zks";
    const zk::test::Layout& layout = zk::test::gameLayout();
    const GameRun played = runGame(
        "time 09:30:00\nuntil \"BIENVENIDOS\" 5\nkey Enter\nkey hash\nkey ñ\nkey F3\nkey Up\n"
        "key space\nwait 0.0105\n" +
            click(layout.startOption(40)) + click(layout.startOption(44)) +
            "until \"ELIGE\" 10\nmove 5 5\npress right\nwait 0.3\nrelease\n" +
            click(layout.portrait(5)) + "until \"TE TOCA A TI\" 10\n" + click(layout.button(115)) +
            "wait 2.5\nclick 300 300 right\nwait 5\nkey s\nuntil \"TE TOCA A TI\" 10\n" +
            click(layout.button(137)) + "until \"INDICA CUAL ES MI PERSONAJE\" 10\n" +
            click(layout.portrait(1)) + "until \"ELIGE TU PERSONAJE\" 30\nclose\n",
        "--record " + recording.string());
    ASSERT_EQ(played.status, 0) << played.out;
    const std::string script = readText(recording);
    EXPECT_TRUE(script.starts_with("time 09:30:00\n")) << script;
    for (const char* line : {"\nkey enter\n", "\nkey hash\n", "\nkey ñ\n", "\nkey F3\n",
                             "\nkey up\n", "\nkey space\n", "\npress right\n", "\nrelease\n"})
        EXPECT_NE(script.find(line), std::string::npos) << line << " in\n" << script;
    const GameRun replayed = runGame(script);
    ASSERT_EQ(replayed.status, 0) << replayed.out;
    const GameEvents first = gameEvents(played.out), again = gameEvents(replayed.out);
    ASSERT_EQ(again.lines, first.lines);
    for (std::size_t i = 0; i < first.ms.size(); ++i)
        EXPECT_LE(std::abs(again.ms[i] - first.ms[i]), 1) << first.lines[i];
    EXPECT_NE(played.out.find("INDICA CUAL ES MI PERSONAJE"), std::string::npos);
}

}  // namespace
