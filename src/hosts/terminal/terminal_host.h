// The game in the text terminal it was started from: the picture in half
// blocks, the keys as typed, the mouse through the terminal's mouse
// reporting, no sound but the bell for a refusal, and the real clock. The
// terminal is given back as it was (its modes, the cursor, the screen it
// showed) when the host goes.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "hosts/support/frame_pacer.h"
#include "hosts/support/host_side.h"
#include "hosts/support/render.h"
#include "hosts/terminal/cell_picture.h"
#include "hosts/terminal/terminal_input.h"
#include "machine/host.h"

namespace zk {

class TerminalHost final : public Host {
public:
    // Throws std::runtime_error when the program has no terminal.
    TerminalHost();
    ~TerminalHost() override;
    TerminalHost(const TerminalHost&) = delete;
    TerminalHost& operator=(const TerminalHost&) = delete;

    double nowMs() const override;
    double startSecondsOfDay() const override { return startSecondsOfDay_; }

    void poll(InputSink& sink, const MachineView& view, double wakeByMs) override;
    // Ends early when SIGINT or SIGTERM comes, for the session to close the
    // run.
    void waitUntil(double untilMs, bool stopOnKey, InputSink& sink,
                   const MachineView& view) override;
    // Kept; it reaches the terminal when the game next polls or waits, at
    // most once a frame of the terminal's.
    void present(const Frame& frame) override;
    void sound(const ToneSegment&) override {}
    void refusalCue(const PictureArea& area) override;

private:
    class Terminal;

    // What has come and what is due; when that is nothing, the same after
    // waiting for input until untilMs at the latest (or the next frame, or
    // the moment an Esc stands alone).
    TerminalInput::Delivered serve(InputSink& sink, double untilMs);
    // The input that has come delivered, the picture shown when due (which
    // counts as something), the terminal's new size taken.
    TerminalInput::Delivered deliverAndShow(InputSink& sink);

    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
    double startSecondsOfDay_;
    std::unique_ptr<Terminal> terminal_;
    CellScreen screen_;
    TerminalInput input_;
    KeptFrame latest_;
    FramePacer pacer_;
    std::vector<std::uint32_t> argb_;
};

}  // namespace zk
