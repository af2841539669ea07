// A game on the headless host that also keeps every frame it presented, so
// that a test can look at a panel while it was open, and small data files
// for the screens.
#pragma once

#include <cstdint>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/hosts/headless/headless_host.h"
#include "platform/hosts/support/session.h"
#include "platform/machine.h"
#include "state/game.h"
#include "support/rig.h"

namespace zk::test {

struct RecordedFrame {
    double ms = 0;
    std::vector<std::uint8_t> pixels;  // colour indices, row by row
    Palette palette{};
    bool textMode = false;
    int pointerX = 0, pointerY = 0;
    bool pointerVisible = false;

    int pixel(int x, int y) const { return pixels[static_cast<std::size_t>(y * kScreenWidth + x)]; }
};

// A host over another, recording what it is asked to show.
class RecordingHost final : public Host {
public:
    explicit RecordingHost(Host& inner) : inner_(inner) {}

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
    void sound(const ToneSegment& segment) override { inner_.sound(segment); }

    const std::vector<RecordedFrame>& frames() const { return frames_; }

private:
    Host& inner_;
    std::vector<RecordedFrame> frames_;
};

struct ScreenRig {
    explicit ScreenRig(const std::string& script, const std::filesystem::path& data);

    std::string trace() const { return traceOut.str(); }
    std::vector<std::string> traceLines(const std::string& what) const;
    // The virtual milliseconds of the first trace line holding `what`;
    // fails the test when there is none.
    double msOf(const std::string& what) const;
    // The picture as it stood just before the script command `line` was done
    // (the next command starts at that same moment).
    const RecordedFrame& frameWhenDone(const std::string& line) const;
    const std::vector<RecordedFrame>& frames() const { return host.frames(); }

    std::istringstream scriptIn;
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

// One-colour block; the fixtures draw their marks over it.
ImageBlock solidBlock(int width, int height, int colour);
// A block whose every pixel shows where it lies, so that a misplaced or
// half-restored picture shows up.
ImageBlock patternBlock(int width, int height, int seed);
// The w x h rectangle of a block from (x, y).
ImageBlock part(const ImageBlock& block, int x, int y, int width, int height);
void writeBlockFile(const TempDataDir& dir, const std::string& relativePath,
                    const ImageBlock& block);

// The screen as the game finds it when a panel opens: a pattern all over,
// the pointer shown, the portrait places, the card back and the indicators.
void prepareMainScreen(Game& g);
// Pixel for pixel, is the rectangle of the screen equal to the block?
bool screenShows(const Screen& screen, int x, int y, const ImageBlock& block);
bool frameShows(const RecordedFrame& frame, int x, int y, const ImageBlock& block);

}  // namespace zk::test
