// The Windows host: the game in a Win32 window, its speaker on the sound
// device through waveOut, the player's mouse and keyboard as the machine's
// input, and the real clock. Waits block on the window's messages.
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "hosts/support/frame_pacer.h"
#include "hosts/support/host_side.h"
#include "hosts/support/render.h"
#include "machine/host.h"

namespace zk {

class Win32Window;
class Win32Speaker;

class Win32Host final : public Host {
public:
    struct Options {
        int scale = 0;  // 0: as large as the desktop allows
        bool fullscreen = false;
        bool mute = false;
    };

    // Throws std::runtime_error when no window can be made. Without a sound
    // device the game plays silent.
    explicit Win32Host(const Options& options);
    ~Win32Host() override;
    Win32Host(const Win32Host&) = delete;
    Win32Host& operator=(const Win32Host&) = delete;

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

private:
    struct Delivered {
        bool anything = false;
        bool key = false;
    };
    Delivered pumpEvents(InputSink& sink);
    double nextWakeMs(double untilMs) const;
    void startSpeaker();
    void playOnSilent(const std::runtime_error& why);
    bool showIfDue();
    void saveScreenshot();
    void restoreTitleWhenDue();

    // The system's timer ticks every millisecond while the game runs, so
    // that a wait ends on time (as a game's timer needs) rather than on the
    // next 15.6 ms tick.
    struct FineTimer {
        FineTimer();
        ~FineTimer();
        FineTimer(const FineTimer&) = delete;
        FineTimer& operator=(const FineTimer&) = delete;
    } fineTimer_;
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    double startSecondsOfDay_ = 0;
    std::unique_ptr<Win32Window> window_;
    std::unique_ptr<Win32Speaker> speaker_;

    KeptFrame latest_;
    FramePacer pacer_;
    std::optional<double> titleBackAtMs_;
    struct Flash {
        PictureArea area;
        double untilMs = 0;
    };
    std::optional<Flash> flash_;
    // The sound device is opened after the first frame that comes with a
    // sound; what the game sounded before waits for it.
    bool speakerWanted_;
    std::vector<ToneSegment> notYetSounded_;
};

}  // namespace zk
