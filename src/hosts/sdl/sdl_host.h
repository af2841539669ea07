// The window host: the game in a resizable SDL2 window, its speaker on the
// sound card, the player's mouse and keyboard as the machine's input, and
// the real clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <vector>

#include "hosts/support/frame_pacer.h"
#include "hosts/support/host_side.h"
#include "hosts/support/picture_fit.h"
#include "hosts/support/render.h"
#include "hosts/support/speaker_synth.h"
#include "machine/host.h"

namespace zk {

class SdlWindow;
class SdlSpeaker;

// What the window shows, read back from the renderer (the window test
// compares it with the frame).
struct WindowPicture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;  // 0xAARRGGBB, row by row
};

class SdlHost final : public Host {
public:
    struct Options {
        int scale = 0;  // 0: as large as the desktop allows
        bool fullscreen = false;
        bool mute = false;
        // The window's icon, a BMP file; none when it cannot be read.
        std::filesystem::path icon = {};
    };

    // Throws std::runtime_error with SDL's reason when no window can be
    // made. Without a sound card the game plays silent.
    explicit SdlHost(const Options& options);
    ~SdlHost() override;
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;

    double nowMs() const override;
    double startSecondsOfDay() const override { return startSecondsOfDay_; }

    void poll(InputSink& sink, const MachineView& view, double wakeByMs) override;
    void waitUntil(double untilMs, bool stopOnKey, InputSink& sink,
                   const MachineView& view) override;
    // Keeps a copy of the frame; it reaches the screen when the game next
    // polls or waits, at most once per display frame.
    void present(const Frame& frame) override;
    void sound(const ToneSegment& segment) override;

    // Without sound the area flashes once, inverted for a moment.
    void refusalCue(const PictureArea& area) override;

    // Draws the latest frame and reads the window's pixels back.
    WindowPicture readWindow();
    std::string windowTitle() const;

private:
    // What the pumped events brought.
    struct Delivered {
        bool anything = false;
        bool key = false;
    };
    Delivered pumpEvents(InputSink& sink);
    void movePointer(int windowX, int windowY, InputSink& sink);
    double nextWakeMs(double untilMs) const;
    void startSpeaker();
    // Without a card the game plays on silent, as a player without one does.
    void playOnSilent(const std::runtime_error& why);
    // Shows the latest frame when it is new and a display frame has passed.
    bool showIfDue();
    void show();
    void drawLatest();
    void saveScreenshot();
    // The title goes back to the game's name a few seconds after a message.
    void restoreTitleWhenDue();

    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    double startSecondsOfDay_ = 0;
    std::unique_ptr<SdlWindow> window_;
    std::unique_ptr<SdlSpeaker> speaker_;

    KeptFrame latest_;
    FramePacer pacer_;
    int buttons_ = 0;
    std::optional<double> titleBackAtMs_;
    struct Flash {
        PictureArea area;
        double untilMs = 0;
    };
    std::optional<Flash> flash_;
    // The sound card is opened after the first frame that comes with a
    // sound; what the game sounded before waits for it.
    bool speakerWanted_;
    std::vector<ToneSegment> notYetSounded_;
};

}  // namespace zk
