// The window host: the game in a resizable SDL2 window, its speaker on the
// sound card, the player's mouse and keyboard as the machine's input, and
// the real clock.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "hosts/support/host_side.h"
#include "hosts/support/picture_fit.h"
#include "hosts/support/window_host.h"
#include "machine/host.h"

namespace zk {

class SdlWindow;

// What the window shows, read back from the renderer (the window test
// compares it with the frame).
struct WindowPicture {
    int width = 0, height = 0;
    std::vector<std::uint32_t> argb;  // 0xAARRGGBB, row by row
};

class SdlHost final : public WindowHost {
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

    // Draws the latest frame and reads the window's pixels back.
    WindowPicture readWindow();
    std::string windowTitle() const;

private:
    SdlHost(std::unique_ptr<SdlWindow> window, bool mute);

    Delivered deliverEvents(InputSink& sink) override;
    std::filesystem::path screenshotFolder() const override;
    std::unique_ptr<DeviceSpeaker> openSpeaker(
        std::chrono::steady_clock::time_point hostStart) override;

    void movePointer(int windowX, int windowY, InputSink& sink);

    std::unique_ptr<SdlWindow> window_;
    int buttons_ = 0;
};

}  // namespace zk
