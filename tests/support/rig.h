// A game on the headless host for tests: a script of input (by default
// nothing happens for an hour), a trace of output, a data directory, and
// when asked every frame the machine presented.
#pragma once

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/headless/headless_host.h"
#include "hosts/support/session.h"
#include "machine/machine.h"
#include "state/game.h"

namespace zk::test {

// A data directory of its own that is removed with the object.
class TempDataDir {
public:
    TempDataDir();
    ~TempDataDir();
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    // Writes a file (sub-directories made as needed) under the directory.
    void write(const std::string& relativePath, const std::vector<std::uint8_t>& bytes) const;
    void write(const std::string& relativePath, const std::string& text) const;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The generated data directory of the build.
std::filesystem::path gameDataDir();

// The whole file as bytes; empty when it cannot be read.
std::string readText(const std::filesystem::path& file);

struct RecordedFrame {
    double ms = 0;
    std::vector<std::uint8_t> pixels;  // colour indices, row by row
    Palette palette{};
    bool textMode = false;
    int pointerX = 0, pointerY = 0;

    int pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y * kScreenWidth + x)]; }
};

// A host over another that keeps, when asked, a copy of every frame it is
// shown, so that a test can look at a panel while it was open.
class RecordingHost final : public Host {
public:
    RecordingHost(Host& inner, bool keepFrames) : inner_(inner), keepFrames_(keepFrames) {}

    double nowMs() const override { return inner_.nowMs(); }
    double startSecondsOfDay() const override { return inner_.startSecondsOfDay(); }
    bool mousePresent() const override { return inner_.mousePresent(); }
    void poll(InputSink& sink, const MachineView& view, double wakeByMs) override {
        inner_.poll(sink, view, wakeByMs);
    }
    void waitUntil(double untilMs, bool stopOnKey, InputSink& sink,
                   const MachineView& view) override {
        inner_.waitUntil(untilMs, stopOnKey, sink, view);
    }
    void present(const Frame& frame) override;
    void refusalCue(const PictureArea& area) override { inner_.refusalCue(area); }
    void sound(const ToneSegment& segment) override { inner_.sound(segment); }

    const std::vector<RecordedFrame>& frames() const { return frames_; }

private:
    Host& inner_;
    bool keepFrames_;
    std::vector<RecordedFrame> frames_;
};

enum class Frames { dropped, kept };

struct Rig {
    explicit Rig(const std::string& script = "wait 3600\n",
                 const std::filesystem::path& data = gameDataDir(),
                 Frames frames = Frames::dropped);
    // Played from commands that arrive as the game reads them.
    Rig(std::streambuf& commands, const std::filesystem::path& data);

    std::string trace() const { return traceOut.str(); }
    // The lines of the trace that contain `what`.
    std::vector<std::string> traceLines(const std::string& what) const;
    // The virtual milliseconds of the first trace line holding `what`;
    // fails the test when there is none.
    double msOf(const std::string& what) const;
    // The picture as it stood just before the script command `line` was done
    // (the next command starts at that same moment).
    const RecordedFrame& frameWhenDone(const std::string& line) const;
    const std::vector<RecordedFrame>& frames() const { return host.frames(); }

    std::stringbuf scriptText;
    std::istream scriptIn;
    std::ostringstream traceOut;
    Trace traceWriter{traceOut};
    ScriptPlayer player;
    HeadlessHost headless;
    Session session;
    RecordingHost host;
    Machine machine;
    Game game;
};

// The text of a trace line without its milliseconds: "print 2 5 14 \"HOLA\"".
std::string withoutMs(const std::string& traceLine);

}  // namespace zk::test
