// What the window host decides about its window before and around SDL: which
// video drivers it may use, how large the window may start, where
// screenshots go (what they are called, and the refusal's flash, every
// window host shares: hosts/support/window_host.h).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "hosts/support/window_host.h"
#include "machine/host.h"

namespace zk {

inline constexpr const char* kNoDisplayMessage =
    "cannot open a window: no display; use --headless for scripted runs";

// The video drivers SDL may try when the player has not named one: every
// compiled one but those that show nothing (offscreen, dummy and its evdev
// variant), so that without a display SDL fails instead of running the game
// invisibly; and Wayland only where a Wayland display can be found, since
// its library prints its own complaint before failing. Empty when no driver
// shows a window.
std::string visibleVideoDrivers(const std::vector<std::string>& compiled, bool waylandReachable);

// Whether a Wayland display can be found: its socket is named by an
// absolute WAYLAND_DISPLAY or lies in XDG_RUNTIME_DIR (either may be null).
bool waylandReachable(const char* runtimeDirectory, const char* waylandDisplay);

// The window scale: the one asked for, lowered to the largest that fits
// the usable desktop (at least 1).
int fittingScale(int asked, int usableWidth, int usableHeight);

// The folder screenshots go to: the pictures folder xdg-user-dir names when
// it exists, else the home folder, else the current directory.
std::filesystem::path screenshotFolder(const std::optional<std::string>& xdgPictures,
                                       const char* home);
// Asks xdg-user-dir for the pictures folder; nothing when it cannot say.
std::optional<std::string> xdgPicturesFolder();

}  // namespace zk
