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
#include "hosts/support/render.h"
#include "hosts/support/speaker_synth.h"
#include "machine/host.h"

namespace zk {

// Where the 640x480 picture stands in an output of outputWidth x
// outputHeight pixels: the largest whole multiple that fits, centred, the
// rest black; shrunk to fit when the output is smaller than the picture.
struct PictureRect {
    int x = 0, y = 0, width = kScreenWidth, height = kScreenHeight;
    bool operator==(const PictureRect&) const = default;
};
PictureRect fitPicture(int outputWidth, int outputHeight);

// The picture pixel under an output pixel, held on the picture's edge when
// the point lies on the black border.
struct PicturePoint {
    int x = 0, y = 0;
    bool operator==(const PicturePoint&) const = default;
};
PicturePoint pictureAt(const PictureRect& picture, int outputX, int outputY);

// The window's starting scale: the largest whole multiple of 640x480 that
// takes at most 90% of the desktop each way, at least 1.
int defaultScale(int desktopWidth, int desktopHeight);

// What the window shows, read back from the renderer (the window test
// compares it with the frame).
struct WindowPicture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;  // 0xAARRGGBB, row by row
};

// The speaker on the sound card. A segment sounds at its start time on the
// host's clock, heard `leadMs` later so that the next tone of a tune is known
// before the card asks for it; gaps are silent. A segment that comes after
// its time, or while another still sounds, follows at once: none is dropped
// and none sounds early. The card's own clock keeps time while sound runs (a
// card that runs fast only makes such late joins, a fraction of a
// millisecond each); the timeline is set to the host's clock again after
// the speaker has been quiet for a while.
class SpeakerSchedule {
public:
    SpeakerSchedule(int sampleRate, double leadMs);
    void add(const ToneSegment& segment);
    // Nothing waits to sound and the last sound has faded out.
    bool quiet() const;
    // The next samples for the card, asked for when the host's clock reads
    // nowMs.
    void render(std::span<std::int16_t> out, double nowMs);

private:
    void feedUntil(double endMs);

    SpeakerSynth synth_;
    double sampleRate_;
    double leadMs_;
    std::deque<ToneSegment> waiting_;  // not yet handed to the synthesiser
    double streamMs_ = 0;              // host time of the next sample
    // Host time where the synthesiser's queue ends; none at first.
    double synthEndMs_ = -std::numeric_limits<double>::infinity();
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
    class Window;
    class Speaker;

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
    std::unique_ptr<Window> window_;
    std::unique_ptr<Speaker> speaker_;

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
