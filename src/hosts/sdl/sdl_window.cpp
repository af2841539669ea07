/*
 * Opens a hidden window, paints frames into its SDL surface and shows it with the first one. draw
 * fills the surface, either directly or by way of argb_ and a scaled blit, and present puts it on
 * the screen, so draw has to come first. The surface is asked for anew at each use, because SDL
 * replaces it when the window changes size. toPicture places the picture with the same fitPicture
 * call as draw, which keeps the pointer in step with what is seen.
 */
#include "hosts/sdl/sdl_window.h"

#include <SDL_syswm.h>
#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <string_view>
#include <thread>

#include "hosts/sdl/display_loss.h"
#include "hosts/sdl/window_policy.h"
#include "hosts/support/render.h"

namespace zk {
namespace {

// The socket of the X display's connection a window is on.
int displayConnectionFd(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo reads the version to learn which layout the caller expects, and fails
    // when it is not filled in. The -1 returned on failure or off X makes waitForEvent use SDL's
    // own wait.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return -1;
    return XConnectionNumber(info.info.x11.display);
}

}  // namespace

SdlWindow::SdlWindow(int scale, bool fullscreen, std::filesystem::path icon)
    : icon_(std::move(icon)) {
    // video_ is a member initialised by openVideo before this body runs, so a driver is already
    // chosen and has a name.
    const bool onX = std::string_view(SDL_GetCurrentVideoDriver()) == "x11";
    if (onX) endWhenTheDisplayGoes();
    // The click that gives the window the focus also arrives as a click; by default SDL would
    // swallow it.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The picture goes straight into the window's own surface: a 640x480
    // picture scaled by whole multiples needs no graphics driver stack,
    // which would cost tens of megabytes and time at start.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    scale = scale <= 0 ? desktopScale() : scaleThatFits(scale);
    // Shown with its first picture, so that the setting up costs no round
    // trips to a display server that is busy drawing it, and the player
    // never sees it empty.
    const Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = checked(SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       kScreenWidth * scale, kScreenHeight * scale, flags));
    // Has to follow the window's creation, since the rate is that of the display the window is on.
    frameIntervalMs_ = displayFrameMs();
    if (onX) displayFd_ = displayConnectionFd(window_.get());
}

void SdlWindow::draw(const Frame& frame, const std::optional<PictureArea>& flashed) {
    SDL_Surface* target = surface();
    if (!target) failWithSdlError();
    if (holdsThePictureAsItIs(*target)) {
        // Drawn where the window keeps its pixels: nothing to copy.
        render(frame, flashed, {static_cast<std::uint32_t*>(target->pixels), kPicturePixels});
        return;
    }
    argb_.resize(kPicturePixels);
    render(frame, flashed, argb_);
    // The surface borrows the pixels of argb_ and does not own them, so argb_ must not be resized
    // while picture lives.
    const auto picture = checked(SDL_CreateRGBSurfaceWithFormatFrom(
        argb_.data(), kScreenWidth, kScreenHeight, 32, kScreenWidth * 4, pictureFormat(*target)));
    // SDL sets surfaces with an alpha channel to blend; the picture is to be copied as it is.
    SDL_SetSurfaceBlendMode(picture.get(), SDL_BLENDMODE_NONE);
    const PictureRect at = fitPicture(target->w, target->h);
    // The blit touches only the picture's rectangle, so the bars around it are blackened first; a
    // picture that covers the whole window needs no clearing.
    if (at.width != target->w || at.height != target->h) clear();
    SDL_Rect where{at.x, at.y, at.width, at.height};
    if (SDL_BlitScaled(picture.get(), nullptr, target, &where) != 0) failWithSdlError();
}

void SdlWindow::present() {
    const bool first = !shown_;
    if (first) SDL_ShowWindow(window_.get());
    shown_ = true;
    SDL_UpdateWindowSurface(window_.get());
    if (first) finishSetUp();
}

WindowPicture SdlWindow::read() {
    // These are the pixels last drawn into the surface, not a capture of the screen. Rows may be
    // padded there; the conversion takes the pitch and packs them without gaps.
    SDL_Surface* shown = surface();
    if (!shown) failWithSdlError();
    WindowPicture picture{shown->w, shown->h, {}};
    picture.argb.resize(static_cast<std::size_t>(picture.width) * picture.height);
    if (SDL_ConvertPixels(shown->w, shown->h, shown->format->format, shown->pixels, shown->pitch,
                          SDL_PIXELFORMAT_ARGB8888, picture.argb.data(), picture.width * 4) != 0)
        failWithSdlError();
    return picture;
}

void SdlWindow::toggleFullscreen() {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so this test also
    // catches the mode set here and by the constructor.
    const bool full = SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN;
    SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

PicturePoint SdlWindow::toPicture(int windowX, int windowY) {
    int windowWidth = 0, windowHeight = 0;
    SDL_GetWindowSize(window_.get(), &windowWidth, &windowHeight);
    const SDL_Surface* output = surface();
    const int outputWidth = output ? output->w : windowWidth;
    const int outputHeight = output ? output->h : windowHeight;
    // With a window 640 wide and a surface 1280 wide, windowX 100 becomes 200. Without a surface
    // the window's own size stands in, and the coordinates stay as they are.
    const int x = windowWidth > 0 ? windowX * outputWidth / windowWidth : windowX;
    const int y = windowHeight > 0 ? windowY * outputHeight / windowHeight : windowY;
    return pictureAt(fitPicture(outputWidth, outputHeight), x, y);
}

bool SdlWindow::takesOurPixels(Uint32 format) {
    return format == SDL_PIXELFORMAT_XRGB8888 || format == SDL_PIXELFORMAT_ARGB8888;
}

Uint32 SdlWindow::pictureFormat(const SDL_Surface& target) {
    const Uint32 format = target.format->format;
    // A matching format spares the blit a conversion; for other surfaces the picture stays ARGB
    // and SDL converts it.
    return takesOurPixels(format) ? format : Uint32{SDL_PIXELFORMAT_ARGB8888};
}

bool SdlWindow::holdsThePictureAsItIs(const SDL_Surface& target) {
    // The pitch counts as well as the size: render writes rows end to end, and padding after each
    // row would skew the picture.
    return target.w == kScreenWidth && target.h == kScreenHeight &&
           target.pitch == kScreenWidth * 4 && takesOurPixels(target.format->format);
}

SdlSubsystem SdlWindow::openVideo() {
    // SDL_GetHint also sees the environment variable of that name, so a driver chosen there is
    // left alone.
    if (!SDL_GetHint(SDL_HINT_VIDEODRIVER)) {
        std::vector<std::string> compiled;
        for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
            compiled.emplace_back(SDL_GetVideoDriver(i));
        const bool wayland =
            waylandReachable(std::getenv("XDG_RUNTIME_DIR"), std::getenv("WAYLAND_DISPLAY"));
        SDL_SetHint(SDL_HINT_VIDEODRIVER, visibleVideoDrivers(compiled, wayland).c_str());
    }
    // Set before the video starts, so that the variable is in place when Xlib looks for the table.
    leaveOutComposeTable();
    try {
        // Built directly in video_ without a copy or move, so the subsystem is started and quit
        // once.
        return SdlSubsystem(SDL_INIT_VIDEO);
    } catch (const std::runtime_error&) {
        throw std::runtime_error(kNoDisplayMessage);
    }
}

int SdlWindow::scaleThatFits(int asked) {
    SDL_Rect usable{};
    // When the desktop's size cannot be had, the scale asked for stands.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return asked;
    const int scale = fittingScale(asked, usable.w, usable.h);
    if (scale < asked)
        std::cerr << "zurbalikondera: --scale " << asked << " does not fit the desktop ("
                  << usable.w << "x" << usable.h << "); using " << scale << '\n';
    return scale;
}

void SdlWindow::finishSetUp() {
    SDL_SetWindowMinimumSize(window_.get(), kScreenWidth, kScreenHeight);
    setIcon();
    SDL_ShowCursor(SDL_DISABLE);
    SDL_StartTextInput();
}

void SdlWindow::setIcon() {
    if (icon_.empty()) return;
    // A plain owner instead of checked, which would throw: an unreadable file just leaves the
    // window without this icon. SDL keeps its own copy, so the picture can be freed on return.
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> picture(
        SDL_LoadBMP(icon_.c_str()), SDL_FreeSurface);
    if (picture) SDL_SetWindowIcon(window_.get(), picture.get());
}

int SdlWindow::desktopScale() {
    SDL_DisplayMode desktop{};
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return 1;
    return defaultScale(desktop.w, desktop.h);
}

double SdlWindow::displayFrameMs() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_.get());
    // SDL reports a refresh rate of 0 when it does not know it; that and a failed query both count
    // as 60 Hz.
    const int hz =
        display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
            ? mode.refresh_rate
            : 60;
    return FramePacer::intervalForRefreshRate(hz);
}

void SdlWindow::clear() {
    SDL_Surface* target = surface();
    if (!target) failWithSdlError();
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
}

void SdlWindow::render(const Frame& frame, const std::optional<PictureArea>& flashed,
                       std::span<std::uint32_t> argb) {
    renderFrame(frame, argb);
    if (flashed) invertArea(argb, *flashed);
}

// SDL and poll count whole milliseconds; the last fraction is slept, so
// that a wait ends on time.
void SdlWindow::waitForEvent(double ms) {
    if (ms >= 1) {
        // A wait too long for an int, infinity included, becomes -1, which means no time limit to
        // both calls below. A wait of 16.7 ms lasts at most 16 here; the caller gets the last 0.7
        // slept by asking again.
        const int whole = ms < std::numeric_limits<int>::max() ? static_cast<int>(ms) : -1;
        if (displayFd_ >= 0) {
            // Neither wait takes an event away: poll only notices that the socket is readable, and
            // the null event leaves SDL's in its queue.
            pollfd display{displayFd_, POLLIN, 0};
            poll(&display, 1, whole);
        } else {
            SDL_WaitEventTimeout(nullptr, whole);
        }
    } else if (ms > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
    }
}

}  // namespace zk
