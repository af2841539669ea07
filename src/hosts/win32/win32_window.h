// The game's window on Win32: the picture scaled by whole multiples and
// letterboxed, full screen, the title, the system pointer hidden over the
// picture. The window procedure only notes what happened; the host hands it
// to the game in order (an exception never crosses the system's frames).
#pragma once

#include <windows.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "hosts/support/host_side.h"
#include "hosts/support/picture_fit.h"
#include "hosts/support/window_host.h"
#include "hosts/win32/win32_keys.h"
#include "machine/host.h"

namespace zk {

// What the window saw, in the game's words.
struct WindowEvent {
    enum class Kind { Move, Buttons, Key, Close, Screenshot };
    Kind kind = Kind::Move;
    PicturePoint at = {};    // Move
    int buttons = 0;         // Buttons: the mask now held
    std::string bytes = {};  // Key: what the game reads
};

class Win32Window final : public HostWindow {
public:
    // Throws std::runtime_error when no window can be made.
    Win32Window(int scale, bool fullscreen);
    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;

    double frameIntervalMs() const override { return frameIntervalMs_; }
    bool shown() const override { return shown_; }
    void show(const Frame& frame, const std::optional<PictureArea>& flashed) override;
    void setTitle(const std::string& utf8) override;
    void waitForEvent(double ms) override;

    // What the window's messages brought since the last call.
    std::deque<WindowEvent> takeEvents() { return std::exchange(events_, {}); }

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM w, LPARAM l);
    LRESULT handle(UINT message, WPARAM w, LPARAM l);
    bool key(WPARAM virtualKey, LPARAM l);
    void button(UINT message, LPARAM l);
    void movedTo(LPARAM l);
    void paint();
    PictureRect pictureRect() const;
    bool overPicture() const;
    void toggleFullscreen();
    static double displayFrameMs();

    HWND window_ = nullptr;
    std::vector<std::uint32_t> argb_;
    std::deque<WindowEvent> events_;
    TypedUnits typed_;
    int buttons_ = 0;
    bool shown_ = false;
    bool startFullscreen_;
    std::optional<WINDOWPLACEMENT> windowed_;  // while full screen: where it was
    double frameIntervalMs_ = displayFrameMs();
};

}  // namespace zk
