/*
 * Joins the window, the speaker and the system's timer to the shared window host. The window's
 * procedure only collects events while messages are dispatched; deliverEvents then passes them to
 * the sink in the order they came, and reports whether the game got any input and whether a key
 * was among it.
 */
#include "hosts/win32/win32_host.h"

#include <windows.h>
// After windows.h, which they need.
#include <knownfolders.h>
#include <mmsystem.h>
#include <shlobj.h>

#include "hosts/win32/win32_speaker.h"
#include "hosts/win32/win32_window.h"

namespace zk {

namespace fs = std::filesystem;

Win32Host::FineTimer::FineTimer() {
    timeBeginPeriod(1);
}

Win32Host::FineTimer::~FineTimer() {
    // Must name the same period as the timeBeginPeriod call it undoes.
    timeEndPeriod(1);
}

Win32Host::Win32Host(const Options& options)
    : Win32Host(std::make_unique<Win32Window>(options.scale, options.fullscreen), options.mute) {}

// The base is built before window_, so *window is read while the parameter still owns it; the move
// changes the owner, not the address.
Win32Host::Win32Host(std::unique_ptr<Win32Window> window, bool mute)
    : WindowHost(*window, mute), window_(std::move(window)) {}

// Defined here because the header only declares Win32Window, and unique_ptr needs the whole type
// to delete it.
Win32Host::~Win32Host() = default;

Win32Host::Delivered Win32Host::deliverEvents(InputSink& sink) {
    // Takes what is queued and never blocks; the null window admits all of this thread's messages.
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
            // Close and Screenshot leave delivered untouched, as neither is input for the game.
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

// The Pictures folder, else the user's own folder, else the current one.
fs::path Win32Host::screenshotFolder() const {
    wchar_t* pictures = nullptr;
    fs::path folder;
    if (SHGetKnownFolderPath(FOLDERID_Pictures, 0, nullptr, &pictures) == S_OK) folder = pictures;
    // Needed whether or not the call succeeded; folder holds its own copy by now.
    CoTaskMemFree(pictures);
    std::error_code error;
    if (!folder.empty() && fs::is_directory(folder, error)) return folder;
    if (const wchar_t* home = _wgetenv(L"USERPROFILE"); home && fs::is_directory(home, error))
        return home;
    return fs::current_path(error);
}

std::unique_ptr<DeviceSpeaker> Win32Host::openSpeaker(
    std::chrono::steady_clock::time_point hostStart) {
    return std::make_unique<Win32Speaker>(hostStart);
}

}  // namespace zk
