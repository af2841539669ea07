#include "hosts/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>

#include "hosts/sdl/sdl_keys.h"
#include "hosts/sdl/sdl_speaker.h"
#include "hosts/sdl/sdl_support.h"
#include "hosts/sdl/sdl_window.h"
#include "hosts/sdl/window_policy.h"
#include "hosts/support/render.h"
#include "hosts/support/time_of_day.h"

namespace zk {

namespace {

constexpr double kTitleMessageMs = 4000;
constexpr double kRefusalFlashMs = 250;

}  // namespace

// --- Host -------------------------------------------------------------------

SdlHost::SdlHost(const Options& options)
    : startSecondsOfDay_(localSecondsOfDay(std::chrono::system_clock::now())),
      window_(std::make_unique<SdlWindow>(options.scale, options.fullscreen, options.icon)),
      pacer_(window_->frameIntervalMs(), true),
      speakerWanted_(!options.mute) {}

SdlHost::~SdlHost() = default;

double SdlHost::nowMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
        .count();
}

// A poll that finds nothing new sleeps until something is: input, the next
// frame, or the caller's wakeByMs.
void SdlHost::poll(InputSink& sink, const MachineView&, double wakeByMs) {
    // A poll that must return at once (the game is about to hand over the
    // next tone) leaves the picture for the wait that follows, so that
    // drawing never makes a tone late. Nothing sounds before the window's
    // first picture.
    const bool mayShow = wakeByMs > nowMs() || !window_->shown();
    const auto deliver = [&] {
        const bool delivered = pumpEvents(sink).anything;
        return (mayShow && showIfDue()) || delivered;
    };
    if (deliver() || !mayShow) return;
    if (speaker_) speaker_->restIfQuiet(nowMs());
    window_->waitForEvent(nextWakeMs(wakeByMs) - nowMs());
    deliver();
}

void SdlHost::waitUntil(double untilMs, bool stopOnKey, InputSink& sink, const MachineView&) {
    for (;;) {
        const bool keyTyped = pumpEvents(sink).key;
        showIfDue();
        if (stopOnKey && keyTyped) return;
        const double now = nowMs();
        if (now >= untilMs) return;
        window_->waitForEvent(nextWakeMs(untilMs) - now);
    }
}

// The first of untilMs, the next frame, the end of a refusal's flash and the
// moment the title is given back.
double SdlHost::nextWakeMs(double untilMs) const {
    double wakeMs = pacer_.nextMs(untilMs);
    if (flash_) wakeMs = std::min(wakeMs, flash_->untilMs);
    if (titleBackAtMs_) wakeMs = std::min(wakeMs, *titleBackAtMs_);
    return wakeMs;
}

void SdlHost::present(const Frame& frame) {
    latest_.keep(frame);
    pacer_.pictureChanged();
}

void SdlHost::sound(const ToneSegment& segment) {
    if (speaker_) {
        try {
            speaker_->add(segment);
        } catch (const std::runtime_error& e) {
            playOnSilent(e);  // the card was closed while quiet and cannot be opened again
        }
    } else if (speakerWanted_) {
        notYetSounded_.push_back(segment);
    }
}

void SdlHost::playOnSilent(const std::runtime_error& why) {
    std::cerr << "zurbalikondera: no sound: " << why.what() << '\n';
    speaker_.reset();
    speakerWanted_ = false;
}

void SdlHost::startSpeaker() {
    speakerWanted_ = false;
    try {
        speaker_ = std::make_unique<SdlSpeaker>(start_);
        for (const ToneSegment& segment : notYetSounded_) speaker_->add(segment);
    } catch (const std::runtime_error& e) {
        playOnSilent(e);
    }
    notYetSounded_.clear();
}

void SdlHost::refusalCue(const PictureArea& area) {
    if (speaker_ || speakerWanted_) return;  // heard, so nothing is shown
    flash_ = Flash{area, nowMs() + kRefusalFlashMs};
    pacer_.pictureChanged();
}

WindowPicture SdlHost::readWindow() {
    drawLatest();
    WindowPicture picture = window_->read();
    window_->present();
    return picture;
}

std::string SdlHost::windowTitle() const {
    return window_->title();
}

SdlHost::Delivered SdlHost::pumpEvents(InputSink& sink) {
    restoreTitleWhenDue();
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
                movePointer(event.button.x, event.button.y, sink);
                buttons_ = event.type == SDL_MOUSEBUTTONDOWN ? buttons_ | bit : buttons_ & ~bit;
                sink.onButtons(buttons_);
                delivered.anything = true;
                break;
            }
            case SDL_TEXTINPUT:
                for (const char byte : typedText(event.text.text)) {
                    sink.onKey(std::string(1, byte));
                    delivered.anything = delivered.key = true;
                }
                break;
            case SDL_KEYDOWN: {
                const HostKey own = hostKey(event.key.keysym);
                if (own == HostKey::Fullscreen && !event.key.repeat) window_->toggleFullscreen();
                if (own == HostKey::Screenshot && !event.key.repeat) saveScreenshot();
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
                    pacer_.pictureChanged();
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

bool SdlHost::showIfDue() {
    if (flash_ && nowMs() >= flash_->untilMs) {
        flash_.reset();
        pacer_.pictureChanged();
    }
    const bool due = pacer_.due(nowMs());
    if (due) show();
    // The sound card is opened once the game has something to sound and its
    // picture is on the screen, so that the player never waits for the sound
    // server to see the game.
    if (speakerWanted_ && !notYetSounded_.empty() && !pacer_.waiting()) startSpeaker();
    return due;
}

void SdlHost::drawLatest() {
    window_->draw(latest_.frame(),
                  flash_ ? std::optional<PictureArea>(flash_->area) : std::nullopt);
}

void SdlHost::show() {
    drawLatest();
    window_->present();
    pacer_.shown(nowMs());
}

void SdlHost::saveScreenshot() {
    try {
        const std::filesystem::path folder =
            screenshotFolder(xdgPicturesFolder(), std::getenv("HOME"));
        const std::filesystem::path file = freeScreenshotName(folder, std::time(nullptr));
        writeFramePng(latest_.frame(), file);
        std::cout << "Screenshot saved to " << std::filesystem::absolute(file).string()
                  << std::endl;
        window_->setTitle(std::string(kWindowTitle) +
                          " - Screenshot saved: " + file.filename().string());
        titleBackAtMs_ = nowMs() + kTitleMessageMs;
    } catch (const std::exception& e) {
        std::cerr << "zurbalikondera: cannot save the screenshot: " << e.what() << '\n';
    }
}

void SdlHost::restoreTitleWhenDue() {
    if (!titleBackAtMs_ || nowMs() < *titleBackAtMs_) return;
    window_->setTitle(kWindowTitle);
    titleBackAtMs_.reset();
}

}  // namespace zk
