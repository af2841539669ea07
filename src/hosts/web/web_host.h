// The browser host: the game on a page's <canvas>, its speaker in Web Audio,
// the page's mouse, touch and keyboard as the machine's input, and the
// browser's clock. The page around the canvas (scaling, buttons, the
// download's progress, the screen after the end) is the shell page's; this
// host only calls it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "hosts/support/frame_pacer.h"
#include "hosts/support/host_side.h"
#include "hosts/support/render.h"
#include "machine/host.h"
#include "machine/tone_timeline.h"

struct EmscriptenKeyboardEvent;
struct EmscriptenMouseEvent;
struct EmscriptenTouchEvent;
struct EmscriptenFocusEvent;
struct EmscriptenVisibilityChangeEvent;

namespace zk {

// The places the game takes a click on at the moment the machine shows:
// a tap beside them all, within a finger's reach, goes to the nearest.
using ClickTargets = std::function<std::vector<PictureArea>(const MachineView&)>;

class WebHost final : public Host {
public:
    // Listens to the page's input from here on; the canvas is the page's
    // element "#canvas". At the end the last frame is shown and the page
    // no longer asks the host.
    explicit WebHost(ClickTargets clickTargets = {});
    ~WebHost() override;
    WebHost(const WebHost&) = delete;
    WebHost& operator=(const WebHost&) = delete;

    double nowMs() const override;
    double startSecondsOfDay() const override { return startSecondsOfDay_; }

    // Between polls the browser runs the page: the input arrives then.
    void poll(InputSink& sink, const MachineView& view, double wakeByMs) override;
    void waitUntil(double untilMs, bool stopOnKey, InputSink& sink,
                   const MachineView& view) override;
    // Keeps a copy of the frame; it reaches the canvas at the next display
    // frame.
    void present(const Frame& frame) override;
    void sound(const ToneSegment& segment) override;

    // Whether the text (UTF-8) stands in a row of the game's text grid, as a
    // script's `until` asks; the page's tests wait on it.
    bool textOnScreen(std::string_view utf8) const;

private:
    // Input as the page delivered it, kept until the next poll.
    struct Input {
        enum class Kind { Move, Buttons, Key, Tap } kind;
        int x = 0, y = 0, buttons = 0;
        std::string bytes;
    };
    // What a poll handed to the game.
    struct Delivered {
        bool anything = false;
        bool key = false;
    };

    static int onKeyDown(int type, const EmscriptenKeyboardEvent* event, void* self);
    static int onMouse(int type, const EmscriptenMouseEvent* event, void* self);
    static int onTouch(int type, const EmscriptenTouchEvent* event, void* self);
    static int onBlur(int type, const EmscriptenFocusEvent* event, void* self);
    static int onVisibility(int type, const EmscriptenVisibilityChangeEvent* event, void* self);

    bool key(const EmscriptenKeyboardEvent& event);
    void mouse(int type, const EmscriptenMouseEvent& event);
    void touch(int type, const EmscriptenTouchEvent& event);
    void touchStart(const EmscriptenTouchEvent& event);
    void touchMove(const EmscriptenTouchEvent& event);
    void touchEnd(const EmscriptenTouchEvent& event);
    void movePointer(long clientX, long clientY);
    void tap(int buttons, long clientX, long clientY);
    struct PicturePoint {
        int x = 0, y = 0;
    };
    PicturePoint pictureAt(long clientX, long clientY) const;
    PicturePoint snapped(PicturePoint tapped) const;
    void releaseAll();

    Delivered deliver(InputSink& sink);
    bool showIfDue();
    void show();
    void napUntil(double untilMs);

    const MachineView* view_ = nullptr;  // the machine's, from the first poll on
    double startMs_;
    double startSecondsOfDay_;
    std::vector<Input> waiting_;
    int buttons_ = 0;

    // A touch: the fingers that came down together, since when, where each
    // came down, and whether one has strayed from there (then it is no tap).
    struct FingerDown {
        long id, clientX, clientY;
    };
    int fingers_ = 0;
    double touchStartMs_ = 0;
    std::vector<FingerDown> fingersDown_;
    bool touchMoved_ = false;
    ClickTargets clickTargets_;

    KeptFrame latest_;
    std::vector<std::uint32_t> rgba_;
    // The speaker's tones on the page's audio clock.
    ToneTimeline speakerTones_{0};
    double audioOffsetMs_ = 0;  // audio clock minus host clock
    double lastToneHz_ = 0;
    FramePacer pacer_{FramePacer::intervalForRefreshRate(60)};
};

}  // namespace zk
