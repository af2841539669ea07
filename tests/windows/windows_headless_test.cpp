// The Windows program under Wine plays the project's scripted games exactly
// as the native program does: the same trace and sound byte for byte, the
// same screenshots; and it finds its data, and writes its outputs, in
// folders whose names are not plain ASCII.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/command.h"
#include "support/png_reader.h"
#include "support/rig.h"
#include "support/script_pieces.h"
#include "windows/wine.h"

namespace zk::test {
namespace {

namespace fs = std::filesystem;

// The results of one run, in a form that lets a native and a Wine run be compared field by field.
// A status of -1 stands until the command has been run.
struct ScriptedRun {
    int status = -1;
    std::string trace, wav, errors;
};

// Starts with a space because it is joined straight onto the program's name. The bare file names
// put the outputs in the run's own folder, where runIn reads them back.
const std::string kOutputs = " --headless --script script.txt --trace trace.txt --wav sound.wav";

// Runs `command` in `dir`, which holds the script, and reads what it wrote.
ScriptedRun runIn(const fs::path& dir, const std::string& script, const std::string& command) {
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt", std::ios::binary) << script;
    ScriptedRun run;
    // Standard error goes to a file of its own, so the tests can print it when a status is wrong.
    run.status = runCommand(command + " 2>" + quoted((dir / "errors.txt").string())).status;
    run.trace = readText(dir / "trace.txt");
    run.wav = readText(dir / "sound.wav");
    run.errors = readText(dir / "errors.txt");
    return run;
}

ScriptedRun runNative(const fs::path& dir, const std::string& script) {
    return runIn(dir, script,
                 "cd " + quoted(dir.string()) + " && " + quoted(ZK_GAME_EXE) + kOutputs +
                     " --data " + quoted(gameDataDir().string()));
}

// `options` is appended directly to kOutputs, so it must be empty or begin with a space. The last
// two parameters exist for the tests that move the program or name its data through the
// environment.
ScriptedRun runUnderWine(const fs::path& dir, const std::string& script, const std::string& options,
                         const fs::path& program = windowsBuild() / "zurbalikondera.exe",
                         const std::string& environment = "") {
    return runIn(dir, script, underWine(dir, program.string(), kOutputs + options, environment));
}

// Bare names, so that lists from two folders can be compared, and sorted because
// directory_iterator promises no order.
std::vector<std::string> screenshotsIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().extension() == ".png") names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// One scripted game, run as a test of its own. `name` becomes part of the test's name, so it must
// be unique and hold only letters, digits and underscores.
struct Game {
    const char* name;
    std::string script;
    std::string mark;  // a line the trace must hold, so that a run that went nowhere fails
};

// GoogleTest finds this by argument-dependent lookup and prints the short name in place of the
// whole struct.
void PrintTo(const Game& game, std::ostream* out) {
    *out << game.name;
}

// The games the browser build is held to as well.
std::vector<Game> games() {
    // Shared by the four games that reach the choice of a face; noMouseDriver goes without it.
    const std::string pick = piece("choose", {{"PICK", portrait(5)}});
    return {
        {"guess", piece("start") + pick + piece("guess", {{"GUESS", portrait(1)}}) + "wait 1\n",
         "DEJAME INTENTAR ADIVINAR EL TUYO"},
        {"computerBegins",
         piece("start_computer") + piece("auto_answers") + pick +
             piece("ask", {{"QUESTION", buttonMiddle(15)}}) + "wait 1\n",
         "done until \"...TE TOCA A TI...\" 20"},
        {"helpPages", piece("start") + pick + piece("help") + "wait 1\n",
         "done screenshot after_help.png"},
        {"farewellCutShort",
         piece("start") + pick + piece("leave") + "wait 2\nkey Space\nwait 30\n", "exit 0\n"},
        {"noMouseDriver", "nomouse\nwait 5\n", "No está instalado el controlador del ratón"},
    };
}

class WineScriptedGame : public UnderWine<::testing::TestWithParam<Game>> {};

TEST_P(WineScriptedGame, PlaysAsTheNativeProgramDoes) {
    const Game& game = GetParam();
    const TempDataDir scratch;
    const ScriptedRun native = runNative(scratch.path() / "native", game.script);
    const ScriptedRun windows = runUnderWine(scratch.path() / "windows", game.script,
                                             " --data " + quoted(gameDataDir().string()));
    // Only the native trace is searched for the mark: the Windows trace must equal it below, so
    // one search covers both. It is fatal because comparing two runs that went nowhere would prove
    // nothing.
    ASSERT_NE(native.trace.find(game.mark), std::string::npos) << native.trace;
    EXPECT_EQ(windows.status, native.status) << windows.errors;
    EXPECT_EQ(windows.trace, native.trace);
    // A plain PCM WAV header takes 44 bytes, so anything longer holds samples. Two silent, empty
    // files would otherwise compare as equal.
    EXPECT_GT(native.wav.size(), 44u) << "the run sounded";
    EXPECT_TRUE(windows.wav == native.wav) << "the sound differs";
    const std::vector<std::string> shots = screenshotsIn(scratch.path() / "native");
    // The lists are compared as well as the pictures, since the loop below walks the native names
    // only and would miss an extra screenshot from the Windows run.
    EXPECT_EQ(screenshotsIn(scratch.path() / "windows"), shots);
    for (const std::string& shot : shots)
        EXPECT_EQ(readPng(scratch.path() / "windows" / shot).rgb,
                  readPng(scratch.path() / "native" / shot).rgb)
            << shot;
}

INSTANTIATE_TEST_SUITE_P(Windows, WineScriptedGame, ::testing::ValuesIn(games()),
                         [](const auto& info) { return std::string(info.param.name); });

// Where the data is and how the program is told, all under a user called
// Begoña: named with --data, named in the environment, found beside the
// program.
enum class DataNamed { Option, Environment, BesideTheProgram };

class WineBegona : public UnderWine<::testing::TestWithParam<DataNamed>> {};

// Runs the same short script with the program, its data and its outputs all under the accented
// folder, and compares it with a native run in a plainly named one.
TEST_P(WineBegona, FindsItsDataAndWritesItsOutputsInAFolderWithAnEnye) {
    const TempDataDir scratch;
    const fs::path home = scratch.path() / "Begoña";
    const fs::path game = home / "Juegos de Begoña";
    fs::create_directories(game);
    fs::copy(windowsBuild() / "zurbalikondera.exe", game);
    fs::copy(gameDataDir(), game / "data", fs::copy_options::recursive);
    // Quoted because the path holds spaces as well as the ñ, and it ends up in a shell command
    // either as an option or as a variable's value.
    const std::string data = quoted((game / "data").string());
    const std::string script = "nomouse\nwait 5\n";

    // Both stay empty for BesideTheProgram, which leaves the program to find the data folder next
    // to its executable.
    std::string options, environment;
    if (GetParam() == DataNamed::Option) options = " --data " + data;
    if (GetParam() == DataNamed::Environment) environment = "ZURBALIKONDERA_DATA=" + data;
    // The working folder is a sibling of the game's folder, not the same one, so data found beside
    // the program cannot have been found through the current directory.
    const ScriptedRun windows =
        runUnderWine(home / "partida ñ", script, options, game / "zurbalikondera.exe", environment);
    const ScriptedRun native = runNative(scratch.path() / "native", script);
    EXPECT_EQ(windows.status, 0) << windows.errors;
    EXPECT_EQ(windows.trace, native.trace);
    EXPECT_TRUE(windows.wav == native.wav) << "the sound differs";
}

// The enumerator's value is the index, so the names must keep the order of DataNamed (Environment
// is 1, giving "environment"), and a new enumerator needs a name here or the index runs past the
// array.
std::string placeName(const ::testing::TestParamInfo<DataNamed>& info) {
    constexpr std::array kNames = {"option", "environment", "besideTheProgram"};
    return kNames[static_cast<std::size_t>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Windows, WineBegona,
                         ::testing::Values(DataNamed::Option, DataNamed::Environment,
                                           DataNamed::BesideTheProgram),
                         placeName);

}  // namespace
}  // namespace zk::test
