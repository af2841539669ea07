// The program stepped from outside its loop plays the same run as the
// program whose loop is the game's: the same outputs byte for byte, the same
// status, the same words on standard error, however the run ends; and a
// driver that goes away mid-game ends it cleanly.
#include "program_run.h"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "hosts/headless/headless_host.h"
#include "machine/errors.h"
#include "program.h"
#include "support/rig.h"
#include "support/script_pieces.h"

namespace {

namespace fs = std::filesystem;
using zk::test::piece;
using zk::test::portrait;
using zk::test::readText;

// The headless clock, counting the polls and waits that sleep (which the
// stepped program hands to its driver); after a number of them it fails, as
// a host that breaks mid-game.
class CountingHost final : public zk::Host {
public:
    CountingHost(int sleepsBeforeFailing, int& sleeps)
        : sleepsLeft_(sleepsBeforeFailing), sleeps_(sleeps) {}
    double nowMs() const override { return clock_.nowMs(); }
    double startSecondsOfDay() const override { return clock_.startSecondsOfDay(); }
    void poll(zk::InputSink& sink, const zk::MachineView& view, double wakeByMs) override {
        if (wakeByMs > nowMs()) sleep();
        clock_.poll(sink, view, wakeByMs);
    }
    void waitUntil(double untilMs, bool stopOnKey, zk::InputSink& sink,
                   const zk::MachineView& view) override {
        if (untilMs > nowMs()) sleep();
        clock_.waitUntil(untilMs, stopOnKey, sink, view);
    }
    void present(const zk::Frame&) override {}
    void sound(const zk::ToneSegment&) override {}

private:
    void sleep() {
        ++sleeps_;
        if (--sleepsLeft_ < 0) throw std::runtime_error("the host broke");
    }
    zk::HeadlessHost clock_;
    int sleepsLeft_;
    int& sleeps_;
};

struct Played {
    int status = -1;
    std::string trace, recording, wav, told, errors;
    int steps = 0;
    int sleeps = 0;  // on a counting host
};

// A run's outputs in files of their own under dir.
struct Outputs {
    explicit Outputs(const fs::path& dir) : dir(dir) {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    std::vector<std::string> options() const {
        return {"--trace", (dir / "trace.txt").string(), "--record", (dir / "record.zks").string()};
    }
    // What the run wrote, and what it told on standard output and error
    // (captured since the run started).
    Played read(int status) const {
        std::string told = testing::internal::GetCapturedStdout();
        return {status,
                readText(dir / "trace.txt"),
                readText(dir / "record.zks"),
                readText(dir / "sound.wav"),
                std::move(told),
                testing::internal::GetCapturedStderr()};
    }
    fs::path dir;
};

class Stepped : public testing::Test {
protected:
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> options;
        int sleepsBeforeFailing = kHeadless;  // else on a counting host
    };
    static constexpr int kHeadless = -1, kNeverFails = std::numeric_limits<int>::max();

    std::vector<std::string> argsFor(const Case& c, const Outputs& outputs) const {
        scratch.write("script.zks", c.script);
        std::vector<std::string> args = {"--script", (scratch.path() / "script.zks").string(),
                                         "--data", zk::test::gameDataDir().string()};
        if (c.sleepsBeforeFailing == kHeadless)
            args.insert(args.end(), {"--headless", "--wav", (outputs.dir / "sound.wav").string()});
        const auto more = outputs.options();
        args.insert(args.end(), more.begin(), more.end());
        args.insert(args.end(), c.options.begin(), c.options.end());
        return args;
    }
    static zk::HostMaker hostFor(const Case& c, int& sleeps) {
        return [c, &sleeps](const zk::Options&, const zk::DataSearch&) {
            return std::make_unique<CountingHost>(c.sleepsBeforeFailing, sleeps);
        };
    }

    Played blocking(const Case& c) const {
        const Outputs outputs(scratch.path() / "blocking");
        const auto args = argsFor(c, outputs);
        capture();
        int sleeps = 0;
        Played played = outputs.read(zk::runProgram("zurbalikondera", args, hostFor(c, sleeps)));
        played.sleeps = sleeps;
        return played;
    }

    Played stepped(const Case& c) const {
        const Outputs outputs(scratch.path() / "stepped");
        const auto args = argsFor(c, outputs);
        capture();
        int steps = 0, sleeps = 0;
        zk::ProgramRun run("zurbalikondera", args, hostFor(c, sleeps));
        for (; run.step(); ++steps) run.waitOnHost();
        Played played = outputs.read(run.finish());
        played.steps = steps;
        played.sleeps = sleeps;
        return played;
    }

    static void capture() {
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
    }

    zk::test::TempDataDir scratch;
};

TEST_F(Stepped, EveryWayARunEndsGivesTheSameOutputsAsTheBlockingProgram) {
    const std::string round = piece("start") + piece("auto_answers") +
                              piece("choose", {{"PICK", portrait(5)}}) +
                              piece("ask", {{"QUESTION", zk::test::buttonMiddle(15)}}) +
                              piece("guess", {{"GUESS", portrait(3)}});
    const Case cases[] = {
        {"a round, then the farewell", round + piece("leave") + "wait 300\n", {}},
        {"the script's end", round, {}},
        {"an until that never comes", "until \"NEVER SHOWN\" 3\n", {}},
        {"a bad script line", "wait 2\njump\n", {}},
        {"a data file missing and its report", "wait 1\nkey a\n", {"--data", "/nowhere"}},
        {"the host failing mid-game", round, {}, 40},
        {"a bad option", "wait 1\n", {"--scale", "99"}},
        {"the help", "wait 1\n", {"--help"}},
    };
    std::size_t largestWav = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Played expected = blocking(c);
        const Played got = stepped(c);
        EXPECT_EQ(got.status, expected.status);
        EXPECT_EQ(got.trace, expected.trace);
        EXPECT_EQ(got.recording, expected.recording);
        EXPECT_EQ(got.wav, expected.wav);
        largestWav = std::max(largestWav, expected.wav.size());
        EXPECT_EQ(got.told, expected.told);
        EXPECT_EQ(got.errors, expected.errors);
    }
    EXPECT_GT(largestWav, 44u);  // a sound recorded, not only its header
}

// The game hands the turn back each time it would sleep, and only then:
// once for each poll or wait that sleeps in the blocking program.
TEST_F(Stepped, TheGameSleepsInTheDriversTurn) {
    const Case c{"the start", piece("start"), {}, kNeverFails};
    const Played expected = blocking(c);
    const Played played = stepped(c);
    EXPECT_EQ(played.status, zk::kExitDone);
    EXPECT_NE(played.trace.find("...ELIGE TU PERSONAJE..."), std::string::npos) << played.trace;
    EXPECT_EQ(played.trace, expected.trace);
    EXPECT_GT(expected.sleeps, 50);  // the welcome tune's segments, the waits
    EXPECT_EQ(played.steps, expected.sleeps);
    EXPECT_EQ(played.sleeps, expected.sleeps);
}

// A driver that goes away mid-game, or before the game has run at all,
// closes it as a closed window does: the trace ends as the game's does, and
// no thread is left running.
TEST_F(Stepped, ADriverThatGoesAwayMidGameEndsItCleanly) {
    struct Ending {
        const char* what;
        std::string script;
        int stepsFirst;
        std::vector<std::string> options;
        std::string lastLine;
    };
    const Ending endings[] = {
        {"before the first step", "wait 100\n", 0, {}, " exit 0\n"},
        {"while the game waits", "wait 100\n", 20, {}, " exit 0\n"},
        {"while the error report waits for a key",
         "wait 100\n",
         3,
         {"--data", "/nowhere"},
         " exit 1\n"},
    };
    for (const Ending& e : endings) {
        SCOPED_TRACE(e.what);
        const Outputs outputs(scratch.path() / "away");
        const Case c{e.what, e.script, e.options};
        testing::internal::CaptureStderr();
        {
            zk::ProgramRun run("zurbalikondera", argsFor(c, outputs), nullptr);
            for (int i = 0; i < e.stepsFirst; ++i) {
                ASSERT_TRUE(run.step());
                run.waitOnHost();
            }
        }
        testing::internal::GetCapturedStderr();
        const std::string trace = readText(outputs.dir / "trace.txt");
        EXPECT_TRUE(trace.ends_with(e.lastLine)) << trace;
        EXPECT_EQ(trace.find(" end\n"), std::string::npos) << trace;
        EXPECT_TRUE(readText(outputs.dir / "record.zks").ends_with("close\n"));
    }
}

}  // namespace
