#include "hosts/support/window_host.h"

#include <algorithm>
#include <iostream>

#include "hosts/support/time_of_day.h"

namespace zk {

namespace fs = std::filesystem;

namespace {

constexpr double kTitleMessageMs = 4000;
constexpr double kRefusalFlashMs = 250;

// A path as UTF-8, as a title takes it, whatever the system's code page.
std::string utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

}  // namespace

void invertArea(std::span<std::uint32_t> argb, const PictureArea& area) {
    const int rows = static_cast<int>(argb.size()) / kScreenWidth;
    for (int y = std::max(0, area.y1); y <= std::min(rows - 1, area.y2); ++y)
        for (int x = std::max(0, area.x1); x <= std::min(kScreenWidth - 1, area.x2); ++x)
            argb[static_cast<std::size_t>(y * kScreenWidth + x)] ^= 0x00FFFFFFu;
}

fs::path freeScreenshotName(const fs::path& folder, std::time_t when) {
    const std::tm local = localTime(when);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "zurbalikondera-%Y%m%d-%H%M%S", &local);
    fs::path file = folder / (std::string(stamp) + ".png");
    for (int n = 2; fs::exists(file); ++n)
        file = folder / (std::string(stamp) + "-" + std::to_string(n) + ".png");
    return file;
}

WindowHost::WindowHost(HostWindow& window, bool mute)
    : startSecondsOfDay_(localSecondsOfDay(std::chrono::system_clock::now())),
      window_(window),
      pacer_(window.frameIntervalMs(), true),
      speakerWanted_(!mute) {}

WindowHost::~WindowHost() = default;

double WindowHost::nowMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
        .count();
}

void WindowHost::poll(InputSink& sink, const MachineView&, double wakeByMs) {
    // A poll that must return at once (the game is about to hand over the
    // next tone) leaves the picture for the wait that follows, so that
    // drawing never makes a tone late. Nothing sounds before the window's
    // first picture.
    const bool mayShow = wakeByMs > nowMs() || !window_.shown();
    const auto deliver = [&] {
        const bool delivered = pumpEvents(sink).anything;
        return (mayShow && showIfDue()) || delivered;
    };
    if (deliver() || !mayShow) return;
    if (speaker_) speaker_->restIfQuiet(nowMs());
    window_.waitForEvent(nextWakeMs(wakeByMs) - nowMs());
    deliver();
}

void WindowHost::waitUntil(double untilMs, bool stopOnKey, InputSink& sink, const MachineView&) {
    for (;;) {
        const bool keyTyped = pumpEvents(sink).key;
        showIfDue();
        if (stopOnKey && keyTyped) return;
        const double now = nowMs();
        if (now >= untilMs) return;
        window_.waitForEvent(nextWakeMs(untilMs) - now);
    }
}

double WindowHost::nextWakeMs(double untilMs) const {
    double wakeMs = pacer_.nextMs(untilMs);
    if (flash_) wakeMs = std::min(wakeMs, flash_->untilMs);
    if (titleBackAtMs_) wakeMs = std::min(wakeMs, *titleBackAtMs_);
    return wakeMs;
}

void WindowHost::present(const Frame& frame) {
    latest_.keep(frame);
    pacer_.pictureChanged();
}

void WindowHost::sound(const ToneSegment& segment) {
    if (speaker_) {
        try {
            speaker_->add(segment);
        } catch (const std::runtime_error& e) {
            playOnSilent(e);  // the device was closed while quiet and cannot be opened again
        }
    } else if (speakerWanted_) {
        notYetSounded_.push_back(segment);
    }
}

void WindowHost::playOnSilent(const std::runtime_error& why) {
    std::cerr << "zurbalikondera: no sound: " << why.what() << '\n';
    speaker_.reset();
    speakerWanted_ = false;
}

void WindowHost::startSpeaker() {
    speakerWanted_ = false;
    try {
        speaker_ = openSpeaker(start_);
        for (const ToneSegment& segment : notYetSounded_) speaker_->add(segment);
    } catch (const std::runtime_error& e) {
        playOnSilent(e);
    }
    notYetSounded_.clear();
}

void WindowHost::refusalCue(const PictureArea& area) {
    if (speaker_ || speakerWanted_) return;  // heard, so nothing is shown
    flash_ = Flash{area, nowMs() + kRefusalFlashMs};
    pacer_.pictureChanged();
}

std::optional<PictureArea> WindowHost::flashedArea() const {
    return flash_ ? std::optional(flash_->area) : std::nullopt;
}

WindowHost::Delivered WindowHost::pumpEvents(InputSink& sink) {
    restoreTitleWhenDue();
    return deliverEvents(sink);
}

bool WindowHost::showIfDue() {
    if (flash_ && nowMs() >= flash_->untilMs) {
        flash_.reset();
        pacer_.pictureChanged();
    }
    const bool due = pacer_.due(nowMs());
    if (due) {
        window_.show(latest_.frame(), flashedArea());
        pacer_.shown(nowMs());
    }
    // The sound device is opened once the game has something to sound and
    // its picture is on the screen, so that the player never waits for the
    // sound server to see the game.
    if (speakerWanted_ && !notYetSounded_.empty() && !pacer_.waiting()) startSpeaker();
    return due;
}

void WindowHost::saveScreenshot() {
    try {
        const fs::path file = freeScreenshotName(screenshotFolder(), std::time(nullptr));
        writeFramePng(latest_.frame(), file);
        std::cout << "Screenshot saved to " << fs::absolute(file).string() << std::endl;
        window_.setTitle(std::string(kWindowTitle) +
                         " - Screenshot saved: " + utf8(file.filename()));
        titleBackAtMs_ = nowMs() + kTitleMessageMs;
    } catch (const std::exception& e) {
        std::cerr << "zurbalikondera: cannot save the screenshot: " << e.what() << '\n';
    }
}

void WindowHost::restoreTitleWhenDue() {
    if (!titleBackAtMs_ || nowMs() < *titleBackAtMs_) return;
    window_.setTitle(kWindowTitle);
    titleBackAtMs_.reset();
}

}  // namespace zk
