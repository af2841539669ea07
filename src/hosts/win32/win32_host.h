// The Windows host: the game in a Win32 window, its speaker on the sound
// device through waveOut, the player's mouse and keyboard as the machine's
// input, and the real clock. Waits block on the window's messages.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "hosts/support/host_side.h"
#include "hosts/support/window_host.h"
#include "machine/host.h"

namespace zk {

class Win32Window;

class Win32Host final : public WindowHost {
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

private:
    Win32Host(std::unique_ptr<Win32Window> window, bool mute);

    // The window's messages dispatched, then what they brought handed over
    // in order. The close ends the program from here, outside the window's
    // procedure.
    Delivered deliverEvents(InputSink& sink) override;
    std::filesystem::path screenshotFolder() const override;
    std::unique_ptr<DeviceSpeaker> openSpeaker(
        std::chrono::steady_clock::time_point hostStart) override;

    // The system's timer ticks every millisecond while the game runs, so
    // that a wait ends on time (as a game's timer needs) rather than on the
    // next 15.6 ms tick.
    struct FineTimer {
        FineTimer();
        ~FineTimer();
        FineTimer(const FineTimer&) = delete;
        FineTimer& operator=(const FineTimer&) = delete;
    } fineTimer_;
    std::unique_ptr<Win32Window> window_;
};

}  // namespace zk
