// What a host that plays the game in a window of its own does on every
// window system: waits that block until input, the next display frame or the
// game's next moment; the latest picture shown at most once a display frame;
// the sound device opened once the first picture is up, the game played
// silent without one and a refusal nobody hears flashed instead; F12's
// screenshot and the title that names it. The window system's own part (its
// events, drawing, sleeping, its sound device, its pictures folder) is the
// derived host's.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "hosts/support/device_speaker.h"
#include "hosts/support/frame_pacer.h"
#include "hosts/support/host_side.h"
#include "hosts/support/render.h"
#include "machine/host.h"

namespace zk {

inline constexpr const char* kWindowTitle = "¿Zurbalikondera?";

// The refusal shown rather than heard: the area's colours inverted in the
// rendered picture (kScreenWidth pixels a row), clipped to the picture.
void invertArea(std::span<std::uint32_t> argb, const PictureArea& area);

// "zurbalikondera-YYYYMMDD-HHMMSS.png" in the folder, local time, with "-2",
// "-3" ... added when that name is taken.
std::filesystem::path freeScreenshotName(const std::filesystem::path& folder, std::time_t when);

// The window a WindowHost shows the game in.
class HostWindow {
public:
    virtual ~HostWindow() = default;
    // How long the screen it stands on shows a frame (FramePacer's interval).
    virtual double frameIntervalMs() const = 0;
    virtual bool shown() const = 0;
    // The frame, with the flashed area inverted, drawn and on the screen (the
    // first shows the window, so that the player never sees it empty).
    virtual void show(const Frame& frame, const std::optional<PictureArea>& flashed) = 0;
    virtual void setTitle(const std::string& utf8) = 0;
    // Sleeps until an event comes or `ms` have passed, whichever is first;
    // never ends early.
    virtual void waitForEvent(double ms) = 0;
};

class WindowHost : public Host {
public:
    ~WindowHost() override;
    WindowHost(const WindowHost&) = delete;
    WindowHost& operator=(const WindowHost&) = delete;

    double nowMs() const final;
    double startSecondsOfDay() const final { return startSecondsOfDay_; }

    // A poll that finds nothing new sleeps until something is: input, the
    // next frame, or the caller's wakeByMs.
    void poll(InputSink& sink, const MachineView& view, double wakeByMs) final;
    void waitUntil(double untilMs, bool stopOnKey, InputSink& sink, const MachineView& view) final;
    // Keeps a copy of the frame; it reaches the screen when the game next
    // polls or waits, at most once per display frame.
    void present(const Frame& frame) final;
    void sound(const ToneSegment& segment) final;

    // Without sound the area flashes once, inverted for a moment.
    void refusalCue(const PictureArea& area) final;

protected:
    // The derived host's window, which outlives every call. Muted, no sound
    // device is opened.
    WindowHost(HostWindow& window, bool mute);

    // What the window's events brought.
    struct Delivered {
        bool anything = false;
        bool key = false;
    };
    // The window system's events since the last call handed to the sink in
    // order; the host's own keys acted on.
    virtual Delivered deliverEvents(InputSink& sink) = 0;
    // Where F12's screenshots go.
    virtual std::filesystem::path screenshotFolder() const = 0;
    // Throws std::runtime_error when no sound device opens.
    virtual std::unique_ptr<DeviceSpeaker> openSpeaker(
        std::chrono::steady_clock::time_point hostStart) = 0;

    // The window was uncovered or resized: the picture is drawn again.
    void redraw() { pacer_.pictureChanged(); }
    // F12: the latest picture into the screenshot folder, and the title says
    // so for a few seconds.
    void saveScreenshot();
    const Frame& latestFrame() const { return latest_.frame(); }
    std::optional<PictureArea> flashedArea() const;

private:
    Delivered pumpEvents(InputSink& sink);
    // The first of untilMs, the next frame, the end of a refusal's flash and
    // the moment the title is given back.
    double nextWakeMs(double untilMs) const;
    // Shows the latest frame when it is new and a display frame has passed.
    bool showIfDue();
    void startSpeaker();
    // Without a device the game plays on silent, as a player without one does.
    void playOnSilent(const std::runtime_error& why);
    // The title goes back to the game's name a few seconds after a message.
    void restoreTitleWhenDue();

    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    double startSecondsOfDay_;
    HostWindow& window_;
    KeptFrame latest_;
    FramePacer pacer_;
    std::optional<double> titleBackAtMs_;
    struct Flash {
        PictureArea area;
        double untilMs = 0;
    };
    std::optional<Flash> flash_;
    std::unique_ptr<DeviceSpeaker> speaker_;
    // The sound device is opened after the first frame that comes with a
    // sound; what the game sounded before waits for it.
    bool speakerWanted_;
    std::vector<ToneSegment> notYetSounded_;
};

}  // namespace zk
