// The program as every build runs it: a build names the host of a run that
// is not headless, and a build without one plays headless runs only.
#include "program.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/hosts/headless/headless_host.h"
#include "support/rig.h"

namespace {

// Calls runProgram inside the test process with a name, arguments and a function that makes the
// host, then checks the returned status and the trace file. The first test passes such a function
// and leaves out --headless; the second passes null, once without --headless and once with it.
TEST(Program, ARunNotHeadlessPlaysOnTheHostTheBuildMakes) {
    zk::test::TempDataDir scratch;
    scratch.write("script.txt", "until \"BIENVENIDOS\" 5\nwait 1\n");
    const auto trace = scratch.path() / "trace.txt";
    std::filesystem::path dataGiven;
    const int status =
        zk::runProgram("zurbalikondera",
                       {"--script", (scratch.path() / "script.txt").string(), "--trace",
                        trace.string(), "--data", zk::test::gameDataDir().string()},
                       [&](const zk::Options&, const zk::DataSearch& data) {
                           // Copied out because the search is only lent to this function, and the
                           // path is compared after the run.
                           dataGiven = data.path;
                           // A headless host in the window's place lets the run go through this
                           // function without needing a display.
                           return std::make_unique<zk::HeadlessHost>();
                       });
    EXPECT_EQ(status, zk::kExitDone);
    EXPECT_EQ(dataGiven, zk::test::gameDataDir());
    const std::string text = zk::test::readText(trace);
    EXPECT_NE(text.find("BIENVENIDOS A ¿ZURBALIKONDERA? 1.0"), std::string::npos) << text;
    EXPECT_NE(text.find(" end\n"), std::string::npos) << text;
}

TEST(Program, WithoutAHostOnlyHeadlessRunsArePlayed) {
    const std::string data = zk::test::gameDataDir().string();
    testing::internal::CaptureStderr();
    EXPECT_EQ(zk::runProgram("zurbalikondera", {"--data", data}, nullptr), zk::kExitBadInput);
    // Fetching the text also ends the capture, so the second run's errors are not caught.
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "zurbalikondera: this build plays only headless runs (--headless)\n");

    zk::test::TempDataDir scratch;
    scratch.write("script.txt", "wait 1\n");
    const auto trace = scratch.path() / "trace.txt";
    // The same null is accepted here, because a headless run does not need the build's host.
    EXPECT_EQ(zk::runProgram("zurbalikondera",
                             {"--headless", "--script", (scratch.path() / "script.txt").string(),
                              "--trace", trace.string(), "--data", data},
                             nullptr),
              zk::kExitDone);
    EXPECT_NE(zk::test::readText(trace).find("exit 0\n"), std::string::npos);
}

}  // namespace
