// The game's host when a driver outside the game's loop runs the real one:
// the game plays in a turn of its own (a thread or any coroutine), and each
// poll or wait that would sleep gives the turn back to the driver, which
// does that wait on the host in its own turn. The input the host brings
// meanwhile is kept and delivered in order when the game's turn comes again,
// so that what the machine does with it (a closed window ends the game by
// throwing) happens on the game's side.
//
// Only one of the two turns runs at a time, so the game's side may call the
// host directly for what never sleeps: the clock, the picture, the sound.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "hosts/support/host_side.h"
#include "machine/host.h"

namespace zk {

class DrivenHost final : public Host {
public:
    // Gives the turn to the driver and returns once the driver gives it back.
    using HandBack = std::function<void()>;
    DrivenHost(Host& host, HandBack handBack) : host_(host), handBack_(std::move(handBack)) {}

    // --- The game's side ---------------------------------------------------
    double nowMs() const override { return host_.nowMs(); }
    double startSecondsOfDay() const override { return host_.startSecondsOfDay(); }
    bool mousePresent() const override { return host_.mousePresent(); }
    void present(const Frame& frame) override { host_.present(frame); }
    void sound(const ToneSegment& segment) override { host_.sound(segment); }
    void refusalCue(const PictureArea& area) override { host_.refusalCue(area); }
    // A poll or wait whose moment has come is the host's at once; a later
    // one is handed to the driver.
    void poll(InputSink& sink, const MachineView& view, double wakeByMs) override;
    void waitUntil(double untilMs, bool stopOnKey, InputSink& sink,
                   const MachineView& view) override;

    // --- The driver's side, in its turn ------------------------------------
    // The moment the game's wait lasts until at most.
    double untilMs() const { return wait_ ? wait_->untilMs : host_.nowMs(); }
    // The game's wait, done on the host: what it brings, input or the host's
    // failure, waits for the game's next turn.
    void waitOnHost();
    // The game's next turn ends it as a closed window does.
    void close() { kept_.onClose(); }

private:
    struct Wait {
        double untilMs = 0;
        bool stopOnKey = false;
        bool isPoll = false;
        const MachineView* view = nullptr;
    };

    // What the host delivered in the driver's turn, in order.
    class Kept final : public InputSink {
    public:
        void onPointerMove(int x, int y) override {
            keep([x, y](InputSink& sink) { sink.onPointerMove(x, y); });
        }
        void onButtons(int mask) override {
            keep([mask](InputSink& sink) { sink.onButtons(mask); });
        }
        void onKey(std::string_view bytes) override {
            keep([key = std::string(bytes)](InputSink& sink) { sink.onKey(key); });
        }
        void onClose() override {
            keep([](InputSink& sink) { sink.onClose(); });
        }
        void fail(std::exception_ptr failure) { failure_ = failure; }
        // Hands everything kept to the sink, then the host's failure if any.
        void deliverTo(InputSink& sink);

    private:
        using Event = std::function<void(InputSink&)>;
        void keep(Event event) { events_.push_back(std::move(event)); }
        std::vector<Event> events_;
        std::exception_ptr failure_;
    };

    void handOver(const Wait& wait, InputSink& sink);

    Host& host_;
    HandBack handBack_;
    std::optional<Wait> wait_;
    Kept kept_;
};

}  // namespace zk
