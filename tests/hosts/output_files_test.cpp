// The run's output files (the trace, the recording, the WAV, a screenshot)
// written a piece at a time and checked: a write that fails is told at once
// with the file and the reason, and what came before it is in the file.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "hosts/support/recording.h"
#include "hosts/support/render.h"
#include "hosts/support/session.h"
#include "hosts/support/trace.h"
#include "hosts/support/wav_writer.h"
#include "support/rig.h"

namespace zk {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 8000;  // samples a second in these WAV files
constexpr std::size_t kWavHeaderBytes = 44;

std::uint32_t littleEndian32(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<unsigned char>(bytes.at(at + static_cast<std::size_t>(i)));
    return value;
}

// A WAV file's header agrees with itself and claims no more than the file
// holds; returns the bytes of sound it claims.
std::uint32_t claimedSoundBytes(const std::string& wav) {
    EXPECT_GE(wav.size(), kWavHeaderBytes);
    if (wav.size() < kWavHeaderBytes) return 0;
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(wav.substr(36, 4), "data");
    const std::uint32_t data = littleEndian32(wav, 40);
    EXPECT_EQ(littleEndian32(wav, 4), data + 36);
    EXPECT_LE(data, wav.size() - kWavHeaderBytes);
    return data;
}

// How an output is written piece by piece, and what its first pieces are.
struct Output {
    const char* name;
    // Writes the pieces to the file, counting in `done` those written.
    std::function<void(const fs::path& file, int& done)> write;
    // Checks what a file that could not grow past its size kept once
    // `done` pieces were written.
    std::function<void(const std::string& kept, int done)> checkKept;
};

constexpr int kPieces = 300;

void writeTrace(std::ostream& out, const std::string& name, int& done) {
    Trace trace(out, name);
    for (; done < kPieces; ++done) trace.print(done, 1, 1, 7, "a line of the trace");
}

void writeRecording(std::ostream& out, const std::string& name, int& done) {
    Recording recording(out, name);
    recording.start(9 * 3600, true);
    for (++done; done < kPieces; ++done) recording.key(done * 10.0, "a");
}

// The text of the first `done` pieces, as a stream that never fails has it.
std::string firstPieces(void (*write)(std::ostream&, const std::string&, int&), int done) {
    std::ostringstream all;
    int written = 0;
    write(all, "a string", written);
    std::istringstream lines(all.str());
    std::string text, line;
    // Each piece of these outputs is one line, or a wait and a line.
    for (int piece = 0; piece < done && std::getline(lines, line); ++piece) {
        text += line + '\n';
        if (line.starts_with("wait ") && std::getline(lines, line)) text += line + '\n';
    }
    return text;
}

// Every piece written before the failure is in the file whole, then as
// much of the next as fitted.
std::function<void(const std::string&, int)> keepsWholeLines(void (*write)(std::ostream&,
                                                                           const std::string&,
                                                                           int&)) {
    return [write](const std::string& kept, int done) {
        const std::string before = firstPieces(write, done);
        const std::string through = firstPieces(write, done + 1);
        EXPECT_TRUE(kept.starts_with(before)) << kept;
        EXPECT_LT(kept.size(), through.size());
        EXPECT_TRUE(through.starts_with(kept)) << kept;
    };
}

const Output kOutputs[] = {
    {"trace",
     [](const fs::path& file, int& done) {
         std::ofstream out = openOutput(file);
         writeTrace(out, file.string(), done);
     },
     keepsWholeLines(writeTrace)},
    {"recording",
     [](const fs::path& file, int& done) {
         std::ofstream out = openOutput(file);
         writeRecording(out, file.string(), done);
     },
     keepsWholeLines(writeRecording)},
    {"WAV",
     [](const fs::path& file, int& done) {
         WavStream wav(file, kRate);
         for (; done < kPieces; ++done) wav.add({done * 20.0, 440, 20});
         wav.finish();
     },
     [](const std::string& kept, int) {
         // Of what reached the file, the header claims all but at most a
         // second.
         if (kept.size() < kWavHeaderBytes) return;
         const std::uint32_t claimed = claimedSoundBytes(kept);
         EXPECT_LT(kept.size() - kWavHeaderBytes - claimed, 2u * kRate);
     }},
    {"screenshot",
     [](const fs::path& file, int& done) {
         const KeptFrame frame;
         writeFramePng(frame.frame(), file);
         ++done;
     },
     [](const std::string&, int done) { EXPECT_EQ(done, 0); }},
};

// What writing an output did in a process of its own, where a file may
// grow to `sizeLimit` bytes and no further (as a disk that fills up).
struct Written {
    int done = 0;
    std::string error;  // what the OutputError said; empty when none
};

Written writeInChild(const Output& output, const fs::path& file, std::optional<rlim_t> sizeLimit) {
    int report[2];
    EXPECT_EQ(pipe(report), 0);
    const pid_t child = fork();
    if (child == 0) {
        close(report[0]);
        if (sizeLimit) {
            std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails instead
            const rlimit limit{*sizeLimit, *sizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
        }
        Written written;
        try {
            output.write(file, written.done);
        } catch (const OutputError& e) {
            written.error = e.what();
        }
        const std::string text = std::to_string(written.done) + '\n' + written.error;
        const bool sent = ::write(report[1], text.data(), text.size()) == ssize_t(text.size());
        _exit(sent ? 0 : 1);
    }
    close(report[1]);
    std::string text;
    char buffer[256];
    for (ssize_t got; (got = read(report[0], buffer, sizeof buffer)) > 0;) text.append(buffer, got);
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    Written written;
    const auto newline = text.find('\n');
    if (newline == std::string::npos) return written;
    written.done = std::stoi(text.substr(0, newline));
    written.error = text.substr(newline + 1);
    return written;
}

TEST(OutputFiles, AFileThatCannotGrowFailsAtTheWriteThatOverflowsIt) {
    const std::vector<std::pair<const char*, std::vector<rlim_t>>> limits = {
        {"trace", {1, 100, 4097}},
        {"recording", {1, 100, 4097}},
        {"WAV", {10, 100, 3 * 2 * kRate + 1000}},
        {"screenshot", {1, 500}},  // a black picture packs to some 970 bytes
    };
    for (const Output& output : kOutputs)
        for (const auto& [name, sizes] : limits) {
            if (std::string(name) != output.name) continue;
            for (const rlim_t size : sizes) {
                SCOPED_TRACE(std::string(output.name) + " in " + std::to_string(size) + " bytes");
                const test::TempDataDir dir;
                const fs::path file = dir.path() / "output";
                const Written written = writeInChild(output, file, size);
                EXPECT_EQ(written.error, "cannot write " + file.string() + ": File too large");
                const std::string kept = test::readText(file);
                EXPECT_EQ(kept.size(), size);
                output.checkKept(kept, written.done);
            }
        }
}

TEST(OutputFiles, AFullDeviceOrAMissingFolderIsToldAtTheFirstWrite) {
    const test::TempDataDir dir;
    const std::pair<fs::path, std::string> places[] = {
        {"/dev/full", "No space left on device"},
        {dir.path() / "missing" / "output", "No such file or directory"},
        {dir.path(), "Is a directory"},
    };
    for (const Output& output : kOutputs)
        for (const auto& [file, reason] : places) {
            SCOPED_TRACE(std::string(output.name) + " to " + file.string());
            const Written written = writeInChild(output, file, std::nullopt);
            EXPECT_EQ(written.done, 0);
            EXPECT_EQ(written.error, "cannot write " + file.string() + ": " + reason);
        }
}

// A run killed at any moment keeps a WAV file whose header claims all the
// sound written but at most the last second.
TEST(OutputFiles, TheWavHeaderFollowsEverySecondOfSound) {
    const test::TempDataDir dir;
    const fs::path file = dir.path() / "sound.wav";
    WavStream wav(file, kRate);
    for (int segment = 0; segment < 200; ++segment) {
        wav.add({segment * 25.0, 440, 25});
        const std::string kept = test::readText(file);
        const std::uint32_t claimed = claimedSoundBytes(kept);
        ASSERT_LE(kept.size() - kWavHeaderBytes - claimed, 2u * kRate) << "at segment " << segment;
    }
    EXPECT_GT(claimedSoundBytes(test::readText(file)), 2u * kRate * 4);
}

// Takes `room` bytes, then fails as a full disk does.
class FullAfter : public std::streambuf {
public:
    explicit FullAfter(std::size_t room) : room_(room) {}
    const std::string& kept() const { return kept_; }

private:
    std::streamsize xsputn(const char* bytes, std::streamsize count) override {
        const auto taken =
            std::min<std::size_t>(static_cast<std::size_t>(count), room_ - kept_.size());
        kept_.append(bytes, taken);
        if (taken < static_cast<std::size_t>(count)) errno = ENOSPC;
        return static_cast<std::streamsize>(taken);
    }
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        const char byte = traits_type::to_char_type(c);
        return xsputn(&byte, 1) == 1 ? c : traits_type::eof();
    }

    std::size_t room_;
    std::string kept_;
};

// The way out finishes every output; one that cannot be finished makes the
// trace's exit line and the status at least 1, and is told once.
TEST(OutputFiles, AnOutputThatCannotBeFinishedEndsTheRunWithStatusOne) {
    struct Case {
        const char* what;
        std::size_t recordingRoom;
        bool playedFirst;  // the game read the clock, which starts the recording
        int status;
        const char* exitLine;
        bool told;
    };
    const std::size_t startLine = std::string("time 12:00:00\n").size();
    const Case cases[] = {
        {"all finished", 1000, true, 0, "0 exit 0\n", false},
        {"the recording's last wait lost", startLine, true, 0, "0 exit 1\n", true},
        {"a bad line and the last wait lost", startLine, true, 2, "0 exit 2\n", true},
        {"the recording lost in play, told then", 0, true, 1, "0 exit 1\n", false},
        {"the recording lost on the way out", 0, false, 0, "0 exit 1\n", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HeadlessHost host;
        std::ostringstream traceText;
        Trace trace(traceText);
        FullAfter full(c.recordingRoom);
        std::ostream recordingOut(&full);
        Recording recording(recordingOut, "game.zks");
        Session session(host, {nullptr, &trace, &recording, nullptr});
        if (c.playedFirst && c.recordingRoom == 0) {
            EXPECT_THROW(session.nowMs(), OutputError);
        } else if (c.playedFirst) {
            session.nowMs();
        }
        try {
            session.finish(c.status, false);
            EXPECT_FALSE(c.told);
        } catch (const OutputError& e) {
            EXPECT_TRUE(c.told);
            EXPECT_STREQ(e.what(), "cannot write game.zks: No space left on device");
        }
        EXPECT_EQ(traceText.str(), c.exitLine);
    }
}

}  // namespace
}  // namespace zk
