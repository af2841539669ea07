// The program as every build runs it: a build names the host of a run that
// is not headless, and a build without one plays headless runs only.
#include "program.h"

#include <gtest/gtest.h>

#include <regex>

#include "hosts/headless/headless_host.h"
#include "machine/errors.h"
#include "support/rig.h"

namespace {

// Without --headless the program has to ask the maker for its host. Handing it a HeadlessHost lets
// the run play out with no window, and the script, not a player, drives it.
TEST(Program, ARunNotHeadlessPlaysOnTheHostTheBuildMakes) {
    zk::test::TempDataDir scratch;
    scratch.write("script.txt", "until \"BIENVENIDOS\" 5\nwait 1\n");
    const auto trace = scratch.path() / "trace.txt";
    // Filled in only by the maker below, so comparing it afterwards shows both that the maker was
    // called and that it was given the directory from --data.
    std::filesystem::path dataGiven;
    const int status =
        zk::runProgram("zurbalikondera",
                       {"--script", (scratch.path() / "script.txt").string(), "--trace",
                        trace.string(), "--data", zk::test::gameDataDir().string()},
                       [&](const zk::Options&, const zk::DataSearch& data) {
                           dataGiven = data.path;
                           return std::make_unique<zk::HeadlessHost>();
                       });
    EXPECT_EQ(status, zk::kExitDone);
    EXPECT_EQ(dataGiven, zk::test::gameDataDir());
    const std::string text = zk::test::readText(trace);
    EXPECT_NE(text.find("BIENVENIDOS A ¿ZURBALIKONDERA? 1.0"), std::string::npos) << text;
    // A run that is closed early leaves no " end" line, so this tells a script played to its end
    // from one cut short.
    EXPECT_NE(text.find(" end\n"), std::string::npos) << text;
}

// Both halves pass a null maker. The first run would need a host and is refused with the status
// for bad input; the second is headless and never needs the maker.
TEST(Program, WithoutAHostOnlyHeadlessRunsArePlayed) {
    const std::string data = zk::test::gameDataDir().string();
    testing::internal::CaptureStderr();
    EXPECT_EQ(zk::runProgram("zurbalikondera", {"--data", data}, nullptr), zk::kExitBadInput);
    // The whole of standard error is compared, so the refusal must be this one line and nothing
    // else.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "zurbalikondera: this build plays only headless runs (--headless)\n");

    zk::test::TempDataDir scratch;
    scratch.write("script.txt", "wait 1\n");
    const auto trace = scratch.path() / "trace.txt";
    EXPECT_EQ(zk::runProgram("zurbalikondera",
                             {"--headless", "--script", (scratch.path() / "script.txt").string(),
                              "--trace", trace.string(), "--data", data},
                             nullptr),
              zk::kExitDone);
    EXPECT_NE(zk::test::readText(trace).find("exit 0\n"), std::string::npos);
}

// 2 for what the player asked wrongly (options, script lines), 1 for what
// failed on the way (a data file, an output), 0 for a run played out; a
// refused output leaves the script it would have overwritten.
TEST(Program, TheStatusSaysWhoseFaultTheEndWas) {
    const std::string data = zk::test::gameDataDir().string();
    // Nothing is written into emptyData, so a run pointed at it finds the directory but not the
    // game's files.
    zk::test::TempDataDir scratch, emptyData;
    const std::string script = (scratch.path() / "script.zks").string();
    const std::string trace = (scratch.path() / "trace.txt").string();
    struct Case {
        const char* what;
        const char* script;
        // Added after the common arguments, so a row can give --script or --data a second time and
        // have the later value count.
        std::vector<std::string> options;
        int status;
        // A part of standard error, looked for anywhere in it.
        const char* told;
    };
    // A script that cannot be opened gives 2, as it is the player's input, while an output or data
    // file that fails gives 1. /dev/full can be opened, but each write to it fails for lack of
    // space. In the last row, "key a" answers the error report, which waits for a key.
    const Case cases[] = {
        {"played out", "wait 1\n", {"--trace", trace}, 0, ""},
        {"a bad option", "wait 1\n", {"--scale", "99"}, 2, "--scale wants a whole number"},
        {"an output named as the script",
         "wait 1\n",
         {"--trace", script},
         2,
         "--trace names the same file as --script"},
        {"a bad script line", "jump\n", {}, 2, "script line \"jump\""},
        {"a script that cannot be opened",
         "wait 1\n",
         {"--script", "/nowhere/script.zks"},
         2,
         "zurbalikondera: cannot open /nowhere/script.zks\n"},
        {"an output that cannot be written",
         "wait 1\n",
         {"--record", "/dev/full"},
         1,
         "cannot write /dev/full: No space left on device"},
        {"a data file missing",
         "wait 1\nkey a\n",
         {"--data", emptyData.path().string()},
         1,
         "File not found: C:\\\\GENTE.DAT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written anew for each row, since the rows need different scripts and the check at the
        // end compares the file with this text.
        scratch.write("script.zks", c.script);
        std::vector<std::string> args = {"--headless", "--script", script, "--data", data};
        args.insert(args.end(), c.options.begin(), c.options.end());
        testing::internal::CaptureStderr();
        EXPECT_EQ(zk::runProgram("zurbalikondera", args, nullptr), c.status);
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_NE(told.find(c.told), std::string::npos) << told;
        // Matters most for the row that names the script as its trace: opening that output before
        // refusing it would have emptied the file.
        EXPECT_EQ(zk::test::readText(script), c.script);
    }
}

// The version is told whatever else the line holds, before the checks
// between options, on a build without a host too, and no game is played.
TEST(Program, TheVersionIsToldBesideOtherOptions) {
    // Apart from the first, these lines hold something that could stop a run: --headless without a
    // script, no host for a run that is not headless, --wav without --headless, or a data
    // directory that does not exist.
    const std::vector<std::string> lines[] = {
        {"--version"},
        {"--headless", "-V"},
        {"--mute", "--version", "--scale", "16"},
        {"--wav", "w.wav", "--version", "--data", "/nowhere"},
    };
    for (const std::vector<std::string>& args : lines) {
        SCOPED_TRACE(testing::PrintToString(args));
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_EQ(zk::runProgram("zurbalikondera", args, nullptr), zk::kExitDone);
        const std::string told = testing::internal::GetCapturedStdout();
        // Reading the capture also ends it, which must happen on each pass before the next one
        // starts a new capture.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        // The match covers the whole output, so "zurbalikondera 1.0" and its newline pass, while a
        // trailing dot or a second line fails.
        EXPECT_TRUE(std::regex_match(told, std::regex("zurbalikondera [0-9]+(\\.[0-9]+)*\n")))
            << told;
    }
}

}  // namespace
