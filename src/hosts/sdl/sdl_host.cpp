/*
 * Joins an SDL window, its event queue and an SDL speaker to the shared window host. The window is
 * made first and lent to the base class, while this class owns it. Events are drained into the
 * input sink, with mouse positions turned into picture coordinates on the way, and the caller
 * learns whether any input, and any key, came.
 */
#include "hosts/sdl/sdl_host.h"

#include <SDL.h>

#include <cstdlib>
#include <string>

#include "hosts/sdl/sdl_keys.h"
#include "hosts/sdl/sdl_speaker.h"
#include "hosts/sdl/sdl_window.h"
#include "hosts/sdl/window_policy.h"

namespace zk {

SdlHost::SdlHost(const Options& options)
    : SdlHost(std::make_unique<SdlWindow>(options.scale, options.fullscreen, options.icon),
              options.mute) {}

// The base is initialised before window_, so it takes its reference while the pointer still holds
// the window; the move changes the owner, not the window's address.
SdlHost::SdlHost(std::unique_ptr<SdlWindow> window, bool mute)
    : WindowHost(*window, mute), window_(std::move(window)) {}

SdlHost::~SdlHost() = default;

WindowPicture SdlHost::readWindow() {
    window_->draw(latestFrame(), flashedArea());
    // Read before presenting, since SDL does not promise a back buffer's contents after a present.
    WindowPicture picture = window_->read();
    window_->present();
    return picture;
}

std::string SdlHost::windowTitle() const {
    return window_->title();
}

// Empties the queue without waiting. Closing and window events reach their handlers but leave both
// flags false.
SdlHost::Delivered SdlHost::deliverEvents(InputSink& sink) {
    Delivered delivered;
    for (SDL_Event event; SDL_PollEvent(&event);) {
        switch (event.type) {
            case SDL_QUIT:
                sink.onClose();
                break;
            case SDL_MOUSEMOTION:
                movePointer(event.motion.x, event.motion.y, sink);
                delivered.anything = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                const int bit = buttonBit(event.button.button);
                if (!bit) break;
                // The pointer moves first, so the sink has the place of the click before the
                // button.
                movePointer(event.button.x, event.button.y, sink);
                // With bits 1 and 2, pressing the second while the first is held gives 3;
                // releasing the first then leaves 2.
                buttons_ = event.type == SDL_MOUSEBUTTONDOWN ? buttons_ | bit : buttons_ & ~bit;
                sink.onButtons(buttons_);
                delivered.anything = true;
                break;
            }
            case SDL_TEXTINPUT:
                // One text event may yield several bytes, each sent as a key of its own.
                for (const char byte : typedText(event.text.text)) {
                    sink.onKey(std::string(1, byte));
                    delivered.anything = delivered.key = true;
                }
                break;
            case SDL_KEYDOWN: {
                const HostKey own = hostKey(event.key.keysym);
                if (own == HostKey::Fullscreen && !event.key.repeat) window_->toggleFullscreen();
                if (own == HostKey::Screenshot && !event.key.repeat) saveScreenshot();
                // The host's own keys stop here, repeats included, and never reach the sink.
                if (own != HostKey::None) break;
                if (const auto key = dosKeyOf(event.key.keysym.sym)) {
                    sink.onKey(dosKeyBytes(*key));
                    delivered.anything = delivered.key = true;
                }
                break;
            }
            case SDL_WINDOWEVENT:
                // A resized or uncovered window is drawn again.
                if (event.window.event == SDL_WINDOWEVENT_EXPOSED ||
                    event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                    redraw();
                break;
            default:
                break;
        }
    }
    return delivered;
}

void SdlHost::movePointer(int windowX, int windowY, InputSink& sink) {
    const PicturePoint at = window_->toPicture(windowX, windowY);
    sink.onPointerMove(at.x, at.y);
}

std::filesystem::path SdlHost::screenshotFolder() const {
    // The qualifier is needed: the member's own name hides the free function.
    return zk::screenshotFolder(xdgPicturesFolder(), std::getenv("HOME"));
}

std::unique_ptr<DeviceSpeaker> SdlHost::openSpeaker(
    std::chrono::steady_clock::time_point hostStart) {
    return std::make_unique<SdlSpeaker>(hostStart);
}

}  // namespace zk
