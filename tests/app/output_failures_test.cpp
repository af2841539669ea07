// The program's outputs when they cannot be written or the game is killed:
// a failed write ends the run with status 1 and one line naming the file and
// the reason, the trace (where it can be written) agrees, and a killed game
// leaves every whole line and a WAV file that plays.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/command.h"
#include "support/rig.h"

namespace {

namespace fs = std::filesystem;

using zk::test::readText;

enum class Stdout { Discarded, ReaderGone };

struct Ended {
    int status = -1;  // 128 + n when signal n ended it
    std::string errors;
};

// Runs the game with these arguments, its standard output discarded or a
// pipe whose reader has gone, its files allowed to grow to `fileRoom` bytes
// when that is given (as on a disk that fills up); a run that hangs is ended
// after two minutes.
Ended runGame(const std::vector<std::string>& args, Stdout out, const fs::path& errors,
              std::optional<rlim_t> fileRoom = std::nullopt) {
    int toNobody[2] = {-1, -1};
    if (out == Stdout::ReaderGone) {
        EXPECT_EQ(pipe(toNobody), 0);
        close(toNobody[0]);
    }
    const pid_t game = fork();
    if (game == 0) {
        const int nothing = open("/dev/null", O_RDWR);
        dup2(nothing, STDIN_FILENO);
        dup2(out == Stdout::ReaderGone ? toNobody[1] : nothing, STDOUT_FILENO);
        dup2(open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
        if (fileRoom) {
            std::signal(SIGXFSZ, SIG_IGN);  // a write past the room fails instead
            const rlimit room{*fileRoom, *fileRoom};
            setrlimit(RLIMIT_FSIZE, &room);
        }
        alarm(120);
        std::vector<char*> argv{const_cast<char*>(ZK_GAME_EXE)};
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        execv(ZK_GAME_EXE, argv.data());
        _exit(127);
    }
    if (toNobody[1] >= 0) close(toNobody[1]);
    int status = 0;
    waitpid(game, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), readText(errors)};
}

std::string lastLine(const std::string& text) {
    const std::size_t end = text.ends_with('\n') ? text.size() - 1 : text.size();
    const std::size_t start = text.rfind('\n', end == 0 ? 0 : end - 1);
    return text.substr(start == std::string::npos ? 0 : start + 1, end - start - 1);
}

enum class Output { Trace, Recording, Wav, Screenshot };

struct Place {
    fs::path file;
    std::string reason;
    Stdout out = Stdout::Discarded;
};

// Each output sent in turn to each place fails the run with status 1 and
// one line naming it; the trace, when it is not the output that failed,
// ends with that status.
void expectEachOutputFails(const std::vector<Place>& places) {
    const std::pair<Output, const char*> outputs[] = {{Output::Trace, "trace"},
                                                      {Output::Recording, "recording"},
                                                      {Output::Wav, "WAV"},
                                                      {Output::Screenshot, "screenshot"}};
    for (const auto& [output, outputName] : outputs)
        for (const Place& place : places) {
            SCOPED_TRACE(std::string(outputName) + " to " + place.file.string());
            const zk::test::TempDataDir scratch;
            const fs::path trace = scratch.path() / "trace.txt";
            const bool toStandardOutput = place.file == "/dev/stdout";
            const std::string file = place.file.string();
            std::string script = "until \"BIENVENIDOS\" 5\nwait 1\n";
            std::vector<std::string> args = {"--headless", "--script",
                                             (scratch.path() / "script.zks").string()};
            std::string named = file;
            if (output == Output::Trace) {
                args.insert(args.end(), {"--trace", toStandardOutput ? "-" : file});
                if (toStandardOutput) named = "standard output";
            } else {
                args.insert(args.end(), {"--trace", trace.string()});
            }
            if (output == Output::Recording) args.insert(args.end(), {"--record", file});
            if (output == Output::Wav) args.insert(args.end(), {"--wav", file});
            if (output == Output::Screenshot) script += "screenshot " + file + "\n";
            scratch.write("script.zks", script);

            const Ended ended = runGame(args, place.out, scratch.path() / "errors.txt");
            EXPECT_EQ(ended.status, 1);
            EXPECT_EQ(ended.errors,
                      "zurbalikondera: cannot write " + named + ": " + place.reason + "\n");
            if (output != Output::Trace) {
                EXPECT_TRUE(lastLine(readText(trace)).ends_with(" exit 1"));
            }
        }
}

TEST(OutputFailures, EachOutputThatCannotBeWrittenEndsTheRunWithStatusOne) {
    const zk::test::TempDataDir dir;
    expectEachOutputFails({
        {"/dev/full", "No space left on device"},
        {dir.path() / "missing" / "out", "No such file or directory"},
        {dir.path(), "Is a directory"},
        {"/dev/stdout", "Broken pipe", Stdout::ReaderGone},
    });
}

// A small file system mounted for the test and filled up; mounting needs
// root, and a machine may refuse it even then.
class FullFileSystem {
public:
    explicit FullFileSystem(const fs::path& at) : at_(at) {
        if (geteuid() != 0) {
            whyNot_ = "a full file system needs root to mount a small tmpfs";
            return;
        }
        fs::create_directories(at);
        if (mount("zk-full", at.c_str(), "tmpfs", 0, "size=256k") != 0) {
            whyNot_ = std::string("cannot mount a small tmpfs: ") + std::strerror(errno);
            return;
        }
        mounted_ = true;
        const int filler = open((at / "filler").c_str(), O_WRONLY | O_CREAT, 0644);
        const std::string chunk(64 * 1024, 'x');
        while (write(filler, chunk.data(), chunk.size()) > 0) {
        }
        close(filler);
    }
    ~FullFileSystem() {
        if (mounted_) umount2(at_.c_str(), MNT_DETACH);
    }
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;
    const std::string& whyNot() const { return whyNot_; }

private:
    fs::path at_;
    bool mounted_ = false;
    std::string whyNot_;
};

TEST(OutputFailures, AFullFileSystemEndsTheRunWithStatusOne) {
    const zk::test::TempDataDir dir;
    const FullFileSystem full(dir.path() / "full");
    if (!full.whyNot().empty()) GTEST_SKIP() << full.whyNot();
    expectEachOutputFails({{dir.path() / "full" / "out", "No space left on device"}});
}

// An output that fails only on the way out (the recording's last wait, in a
// file that can grow no further) still ends the run with status 1, or the 2
// of a bad line, and is told after what ended the run.
TEST(OutputFailures, AnOutputThatFailsOnlyOnTheWayOutEndsTheRunWithStatusOneAtLeast) {
    constexpr rlim_t kRoom = 1024;
    // Moves at the game's 0 fill the recording to within a line of its room,
    // and the wait of the grace second at the end does not fit.
    const std::string timeLine = "time 12:00:00\n", moveLine = "move 1 1\n";
    std::string moves;
    for (std::size_t i = 0; i < (kRoom - timeLine.size()) / moveLine.size(); ++i) moves += moveLine;
    struct Case {
        const char* what;
        std::string script;
        int status;
        std::string toldFirst;
    };
    const Case cases[] = {
        {"the script played out", moves, 1, ""},
        {"a bad line", moves + "jump\n", 2,
         "zurbalikondera: script line \"jump\": unknown command \"jump\"\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const zk::test::TempDataDir scratch;
        scratch.write("script.zks", c.script);
        const fs::path recording = scratch.path() / "game.zks";
        const Ended ended =
            runGame({"--headless", "--script", (scratch.path() / "script.zks").string(), "--trace",
                     "-", "--record", recording.string()},
                    Stdout::Discarded, scratch.path() / "errors.txt", kRoom);
        EXPECT_EQ(ended.status, c.status);
        EXPECT_EQ(ended.errors, c.toldFirst + "zurbalikondera: cannot write " + recording.string() +
                                    ": File too large\n");
        EXPECT_TRUE(readText(recording).starts_with(timeLine + moves));
    }
}

std::uint32_t littleEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    return value;
}

// Where the last sound of the trace ends, in milliseconds.
double soundEndMs(const std::string& trace) {
    double end = 0;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        double ms = 0, hz = 0, length = 0;
        std::string kind;
        if (words >> ms >> kind >> hz >> length && kind == "sound")
            end = std::max(end, ms + length);
    }
    return end;
}

// The game killed while its script waits for the next line: the trace and
// the recording keep every line whole, the WAV file's header claims all the
// sound played but at most its last second.
TEST(OutputFailures, AKilledGameLeavesWholeLinesAndAWavFileThatPlays) {
    const zk::test::TempDataDir scratch;
    const fs::path trace = scratch.path() / "trace.txt", recording = scratch.path() / "game.zks",
                   wav = scratch.path() / "sound.wav";
    zk::test::PipedGame game(
        {"--trace", trace.string(), "--record", recording.string(), "--wav", wav.string()});
    // The welcome tune plays on through the waits.
    game.say("until \"BIENVENIDOS\" 5\nmove 100 100\nwait 4\n");
    ASSERT_TRUE(zk::test::PipedGame::waitUntilFileHolds(trace, " done wait 4\n"));
    game.send(SIGKILL);
    const int status = game.waitForEnd();
    ASSERT_TRUE(WIFSIGNALED(status));

    const std::string traced = readText(trace);
    EXPECT_TRUE(traced.ends_with(" done wait 4\n")) << traced;
    std::istringstream lines(traced);
    for (std::string line; std::getline(lines, line);)
        EXPECT_TRUE(std::regex_match(line, std::regex("[0-9]+ [a-z]+( .*)?"))) << line;
    EXPECT_EQ(readText(recording), "time 12:00:00\nmove 100 100\n");

    const std::string sound = readText(wav);
    ASSERT_GE(sound.size(), 44u);
    EXPECT_EQ(sound.substr(0, 4), "RIFF");
    EXPECT_EQ(sound.substr(36, 4), "data");
    const std::uint32_t claimed = littleEndian32(sound, 40);
    EXPECT_EQ(littleEndian32(sound, 4), claimed + 36);
    EXPECT_LE(claimed, sound.size() - 44);
    const double playedMs = soundEndMs(traced);
    EXPECT_GT(playedMs, 2000) << traced;
    const double bytesAMs = 44.1 * 2;
    EXPECT_GE(claimed / bytesAMs, playedMs - 1000 - 1);
}

}  // namespace
