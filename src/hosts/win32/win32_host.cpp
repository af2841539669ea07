#include "hosts/win32/win32_host.h"

#include <windows.h>
// After windows.h, which they need.
#include <knownfolders.h>
#include <mmsystem.h>
#include <shlobj.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "hosts/support/time_of_day.h"
#include "hosts/win32/win32_speaker.h"
#include "hosts/win32/win32_window.h"

namespace zk {

namespace fs = std::filesystem;

namespace {

constexpr double kTitleMessageMs = 4000;
constexpr double kRefusalFlashMs = 250;

// Sleeps until a message comes or `ms` have passed, whichever is first; a
// wait rounds up to the next millisecond, so it never ends early.
void waitForMessage(double ms) {
    if (ms <= 0) return;
    const DWORD timeout = ms < 1e9 ? static_cast<DWORD>(std::ceil(ms)) : INFINITE;
    MsgWaitForMultipleObjectsEx(0, nullptr, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
}

// The Pictures folder, else the user's own folder, else the current one.
fs::path screenshotFolder() {
    wchar_t* pictures = nullptr;
    fs::path folder;
    if (SHGetKnownFolderPath(FOLDERID_Pictures, 0, nullptr, &pictures) == S_OK) folder = pictures;
    CoTaskMemFree(pictures);
    std::error_code error;
    if (!folder.empty() && fs::is_directory(folder, error)) return folder;
    if (const wchar_t* home = _wgetenv(L"USERPROFILE"); home && fs::is_directory(home, error))
        return home;
    return fs::current_path(error);
}

// "zurbalikondera-YYYYMMDD-HHMMSS.png", with "-2", "-3" ... when taken.
fs::path freeScreenshotName(const fs::path& folder) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    wchar_t stamp[40];
    std::swprintf(stamp, std::size(stamp), L"zurbalikondera-%04u%02u%02u-%02u%02u%02u", now.wYear,
                  now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
    fs::path file = folder / (std::wstring(stamp) + L".png");
    for (int n = 2; fs::exists(file); ++n)
        file = folder / (std::wstring(stamp) + L"-" + std::to_wstring(n) + L".png");
    return file;
}

}  // namespace

Win32Host::FineTimer::FineTimer() {
    timeBeginPeriod(1);
}

Win32Host::FineTimer::~FineTimer() {
    timeEndPeriod(1);
}

Win32Host::Win32Host(const Options& options)
    : startSecondsOfDay_(localSecondsOfDay(std::chrono::system_clock::now())),
      window_(std::make_unique<Win32Window>(options.scale, options.fullscreen)),
      pacer_(window_->frameIntervalMs(), true),
      speakerWanted_(!options.mute) {}

Win32Host::~Win32Host() = default;

double Win32Host::nowMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
        .count();
}

// As the SDL host: a poll that must return at once leaves the picture for
// the wait that follows, so that drawing never makes a tone late.
void Win32Host::poll(InputSink& sink, const MachineView&, double wakeByMs) {
    const bool mayShow = wakeByMs > nowMs() || !window_->shown();
    const auto deliver = [&] {
        const bool delivered = pumpEvents(sink).anything;
        return (mayShow && showIfDue()) || delivered;
    };
    if (deliver() || !mayShow) return;
    if (speaker_) speaker_->restIfQuiet(nowMs());
    waitForMessage(nextWakeMs(wakeByMs) - nowMs());
    deliver();
}

void Win32Host::waitUntil(double untilMs, bool stopOnKey, InputSink& sink, const MachineView&) {
    for (;;) {
        const bool keyTyped = pumpEvents(sink).key;
        showIfDue();
        if (stopOnKey && keyTyped) return;
        const double now = nowMs();
        if (now >= untilMs) return;
        waitForMessage(nextWakeMs(untilMs) - now);
    }
}

double Win32Host::nextWakeMs(double untilMs) const {
    double wakeMs = pacer_.nextMs(untilMs);
    if (flash_) wakeMs = std::min(wakeMs, flash_->untilMs);
    if (titleBackAtMs_) wakeMs = std::min(wakeMs, *titleBackAtMs_);
    return wakeMs;
}

void Win32Host::present(const Frame& frame) {
    latest_.keep(frame);
    pacer_.pictureChanged();
}

void Win32Host::sound(const ToneSegment& segment) {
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

void Win32Host::playOnSilent(const std::runtime_error& why) {
    std::cerr << "zurbalikondera: no sound: " << why.what() << '\n';
    speaker_.reset();
    speakerWanted_ = false;
}

void Win32Host::startSpeaker() {
    speakerWanted_ = false;
    try {
        speaker_ = std::make_unique<Win32Speaker>(start_);
        for (const ToneSegment& segment : notYetSounded_) speaker_->add(segment);
    } catch (const std::runtime_error& e) {
        playOnSilent(e);
    }
    notYetSounded_.clear();
}

void Win32Host::refusalCue(const PictureArea& area) {
    if (speaker_ || speakerWanted_) return;  // heard, so nothing is shown
    flash_ = Flash{area, nowMs() + kRefusalFlashMs};
    pacer_.pictureChanged();
}

// The window's messages dispatched, then what they brought handed over in
// order. The close ends the program from here, outside the window's
// procedure.
Win32Host::Delivered Win32Host::pumpEvents(InputSink& sink) {
    restoreTitleWhenDue();
    for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    Delivered delivered;
    for (const WindowEvent& event : window_->takeEvents()) {
        switch (event.kind) {
            case WindowEvent::Kind::Move:
                sink.onPointerMove(event.at.x, event.at.y);
                delivered.anything = true;
                break;
            case WindowEvent::Kind::Buttons:
                sink.onButtons(event.buttons);
                delivered.anything = true;
                break;
            case WindowEvent::Kind::Key:
                sink.onKey(event.bytes);
                delivered.anything = delivered.key = true;
                break;
            case WindowEvent::Kind::Close:
                sink.onClose();
                break;
            case WindowEvent::Kind::Screenshot:
                saveScreenshot();
                break;
        }
    }
    return delivered;
}

bool Win32Host::showIfDue() {
    if (flash_ && nowMs() >= flash_->untilMs) {
        flash_.reset();
        pacer_.pictureChanged();
    }
    const bool due = pacer_.due(nowMs());
    if (due) {
        window_->show(latest_.frame(), flash_ ? std::optional(flash_->area) : std::nullopt);
        pacer_.shown(nowMs());
    }
    // The sound device is opened once the game has something to sound and
    // its picture is on the screen.
    if (speakerWanted_ && !notYetSounded_.empty() && !pacer_.waiting()) startSpeaker();
    return due;
}

void Win32Host::saveScreenshot() {
    try {
        const fs::path file = freeScreenshotName(screenshotFolder());
        writeFramePng(latest_.frame(), file);
        std::cout << "Screenshot saved to " << fs::absolute(file).string() << std::endl;
        window_->setTitle(std::wstring(kWindowTitle) + L" - Screenshot saved: " +
                          file.filename().wstring());
        titleBackAtMs_ = nowMs() + kTitleMessageMs;
    } catch (const std::exception& e) {
        std::cerr << "zurbalikondera: cannot save the screenshot: " << e.what() << '\n';
    }
}

void Win32Host::restoreTitleWhenDue() {
    if (!titleBackAtMs_ || nowMs() < *titleBackAtMs_) return;
    window_->setTitle(kWindowTitle);
    titleBackAtMs_.reset();
}

}  // namespace zk
