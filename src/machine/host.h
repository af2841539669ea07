// The thin layer under the machine: shows frames, hands over input, sounds
// tones, waits and tells the time. The SDL host does it in a window, the web
// host in a browser's page, the headless host with a virtual clock. Scripts,
// traces and recordings are one layer over any host (hosts/support/session.h).
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "machine/tone_timeline.h"

namespace zk {

// 640x480 4-bit colour indices, one byte a pixel, row by row.
inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;

// A palette entry as the VGA DAC holds it: each component 0..63.
struct Rgb6 {
    std::uint8_t red = 0, green = 0, blue = 0;
    bool operator==(const Rgb6&) const = default;
};
using Palette = std::array<Rgb6, 16>;

// What a host shows: the game's picture, its palette and the pointer layer.
struct Frame {
    const std::uint8_t* pixels = nullptr;  // kScreenWidth * kScreenHeight
    const Palette* palette = nullptr;
    int pointerX = 0, pointerY = 0;
    bool pointerVisible = false;
    bool textMode = false;  // after setTextMode: a blank text screen
};

// A rectangle of the picture, corners included.
struct PictureArea {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const PictureArea&) const = default;
};

// The machine receives input through this; hosts call it from inside poll
// and waitUntil, in the order the events happened.
class InputSink {
public:
    virtual ~InputSink() = default;
    // The pointer moved to host pixel (x, y) on the 640x480 picture.
    virtual void onPointerMove(int x, int y) = 0;
    // The buttons now held: 1 left, 2 right, 3 both.
    virtual void onButtons(int mask) = 0;
    // A key: one code page 850 byte, or 0 followed by a scan code.
    virtual void onKey(std::string_view bytes) = 0;
    // A tap of a touch screen with the buttons it stands for, where the
    // pointer is: a click where the game reads the mouse, a key where it
    // waits on the keys alone (a touch screen has none). True when it was
    // taken as a key. A sink that does not tell the two apart clicks.
    virtual bool onTap(int buttons) {
        onButtons(buttons);
        onButtons(0);
        return false;
    }
    // The player closed the window: the program ends at once with status 0.
    virtual void onClose() = 0;
};

// What a host may ask of the machine's state (the script's
// `until` and `screenshot`, the window's F12).
class MachineView {
public:
    virtual ~MachineView() = default;
    virtual Frame frame() const = 0;
    // True when text stands, byte for byte (code page 850), in one row of
    // the text grid.
    virtual bool textOnScreen(std::string_view cp850) const = 0;
    virtual int pointerX() const = 0;
    virtual int pointerY() const = 0;
    // Where the mouse driver holds the pointer: the game confines it to
    // the panel it reads; a view that knows no limits gives the screen.
    virtual PictureArea pointerLimits() const {
        return {0, 0, kScreenWidth - 1, kScreenHeight - 1};
    }
};

// A tone segment: hz 0 is silence. Start and length in milliseconds of the
// host's clock.
struct ToneSegment {
    double startMs = 0;
    double hz = 0;
    double lengthMs = 0;
};

// What the machine tells whoever watches the run (the trace): what it
// prints, which files it opens, which error it reports.
class MachineEvents {
public:
    virtual ~MachineEvents() = default;
    virtual void onPrint(int row, int col, int colour, std::string_view cp850) = 0;
    virtual void onOpen(std::string_view dosPath) = 0;
    virtual void onError(std::string_view text) = 0;
};

// A poll that may block as long as the host likes.
inline constexpr double kNoDeadline = std::numeric_limits<double>::infinity();

class Host {
public:
    virtual ~Host() = default;

    // Milliseconds since the program started, on the host's clock.
    virtual double nowMs() const = 0;
    // The time of day at nowMs() == 0, in seconds since midnight.
    virtual double startSecondsOfDay() const = 0;

    // One poll of the mouse or keyboard: deliver what has happened. wakeByMs
    // is the latest moment the poll may return, the next moment the game can
    // see something new; at or before now the poll must not sleep. A host
    // that finds nothing new sleeps until input comes, its own next moment
    // (a frame) or wakeByMs; the headless clock jumps straight there.
    virtual void poll(InputSink& sink, const MachineView& view, double wakeByMs) = 0;

    // Let time pass until `untilMs`, delivering input meanwhile. When
    // stopOnKey is set, returns as soon as a key has been delivered.
    virtual void waitUntil(double untilMs, bool stopOnKey, InputSink& sink,
                           const MachineView& view) = 0;

    // The picture changed; hosts present at most once per display frame.
    virtual void present(const Frame& frame) = 0;

    // Queue one speaker segment; it sounds from its start time on, which
    // may lie up to kToneSlackMs in the past (machine/tone_timeline.h): a
    // host that sounds runs at least that far ahead.
    virtual void sound(const ToneSegment& segment) = 0;

    // The game refused the player's action and sounds its refusal: a host
    // the player cannot hear shows it instead, over the area named.
    virtual void refusalCue(const PictureArea& area) { (void)area; }

    // Whether the mouse driver answers the reset.
    virtual bool mousePresent() const { return true; }
};

}  // namespace zk
