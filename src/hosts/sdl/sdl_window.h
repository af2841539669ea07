// The game's window: the picture scaled by whole multiples into the
// window's own surface, full screen, the title, the pointer hidden.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "hosts/sdl/sdl_host.h"
#include "hosts/sdl/sdl_support.h"
#include "hosts/support/host_side.h"
#include "hosts/support/picture_fit.h"
#include "hosts/support/window_host.h"
#include "machine/host.h"

namespace zk {

class SdlWindow final : public HostWindow {
public:
    // Throws std::runtime_error when no window can be made.
    SdlWindow(int scale, bool fullscreen, std::filesystem::path icon);

    double frameIntervalMs() const override { return frameIntervalMs_; }
    bool shown() const override { return shown_; }
    void show(const Frame& frame, const std::optional<PictureArea>& flashed) override {
        draw(frame, flashed);
        present();
    }

    // The 640x480 picture, scaled and centred, the rest black, with the
    // refusal's area inverted.
    void draw(const Frame& frame, const std::optional<PictureArea>& flashed);
    void present();

    WindowPicture read();

    void setTitle(const std::string& utf8) override {
        SDL_SetWindowTitle(window_.get(), utf8.c_str());
    }
    std::string title() const { return SDL_GetWindowTitle(window_.get()); }

    void toggleFullscreen();

    void waitForEvent(double ms) override;

    // Window coordinates (which may differ from pixels on a high-density
    // screen) to the picture.
    PicturePoint toPicture(int windowX, int windowY);

private:
    static constexpr std::size_t kPicturePixels =
        static_cast<std::size_t>(kScreenWidth) * kScreenHeight;

    static void render(const Frame& frame, const std::optional<PictureArea>& flashed,
                       std::span<std::uint32_t> argb);

    // Opaque 0xAARRGGBB pixels are what a 32-bit xRGB or ARGB surface
    // holds: drawing into one, or blitting to it, is a copy.
    static bool takesOurPixels(Uint32 format);
    static Uint32 pictureFormat(const SDL_Surface& target);
    static bool holdsThePictureAsItIs(const SDL_Surface& target);

    // SDL tries only drivers that show a window, unless the player named one.
    static SdlSubsystem openVideo();

    // The game takes single keys, never composed text, and reading the
    // locale's table of compose sequences was more than a third of the time
    // to the first picture. Without it a dead key is a key of its own and
    // the key after it types its own letter, so an answer's S or N is never
    // lost to an accent. A table the player names is still read.
    static void leaveOutComposeTable() { setenv("XCOMPOSEFILE", "/dev/null", 0); }

    static int scaleThatFits(int asked);

    // What matters only once the player sees the window, done after its
    // first picture so that the picture comes sooner.
    void finishSetUp();

    void setIcon();

    static int desktopScale();

    double displayFrameMs() const;

    // The window's pixels, made again by SDL after the window changed size.
    SDL_Surface* surface() { return SDL_GetWindowSurface(window_.get()); }
    void clear();

    std::filesystem::path icon_;
    SdlSubsystem video_ = openVideo();
    std::unique_ptr<SDL_Window, SdlDeleter> window_;
    std::vector<std::uint32_t> argb_;  // the picture before scaling, made when first needed
    bool shown_ = false;
    double frameIntervalMs_ = 15;
    // On X, the display connection's socket: the host sleeps on it itself.
    // SDL's own wait sends the window a wake-up event from a second
    // connection, whose error, when the window is gone first as the game
    // ends, Xlib reads only as SDL closes that connection, with its default
    // handler back in place, which ends the process with status 1.
    int displayFd_ = -1;
};

}  // namespace zk
