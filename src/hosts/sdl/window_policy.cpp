/*
 * Settles the window's start and the screenshot folder from plain arguments, without calling SDL.
 */
#include "hosts/sdl/window_policy.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include "machine/host.h"

namespace zk {

namespace fs = std::filesystem;

std::string visibleVideoDrivers(const std::vector<std::string>& compiled, bool waylandReachable) {
    std::string list;
    for (const std::string& driver : compiled) {
        if (driver == "offscreen" || driver == "dummy" || driver == "evdev") continue;
        if (driver == "wayland" && !waylandReachable) continue;
        // The comma-separated form is what SDL's driver hint takes; x11, wayland and dummy without
        // a reachable Wayland give "x11".
        if (!list.empty()) list += ',';
        list += driver;
    }
    return list;
}

bool waylandReachable(const char* runtimeDirectory, const char* waylandDisplay) {
    const bool absolute = waylandDisplay && waylandDisplay[0] == '/';
    return absolute || (runtimeDirectory && runtimeDirectory[0] != '\0');
}

int fittingScale(int asked, int usableWidth, int usableHeight) {
    // A usable desktop of 1920x1040 fits 3 pictures across but 2 down, so a scale of 3 becomes 2.
    // One narrower than 640 gives 0, raised to 1 below.
    const int fits = std::min(usableWidth / kScreenWidth, usableHeight / kScreenHeight);
    return std::max(1, std::min(asked, fits));
}

fs::path screenshotFolder(const std::optional<std::string>& xdgPictures, const char* home) {
    // With an error code, a folder that cannot be examined leads to the next choice instead of an
    // exception.
    std::error_code error;
    if (xdgPictures && !xdgPictures->empty() && fs::is_directory(*xdgPictures, error))
        return *xdgPictures;
    if (home && *home && fs::is_directory(home, error)) return home;
    return fs::current_path(error);
}

std::optional<std::string> xdgPicturesFolder() {
    // A fixed command line: nothing from outside reaches the shell.
    const std::unique_ptr<FILE, int (*)(FILE*)> answer(
        popen("xdg-user-dir PICTURES 2>/dev/null", "r"), pclose);
    if (!answer) return std::nullopt;
    std::string folder;
    std::array<char, 512> chunk;
    while (std::fgets(chunk.data(), chunk.size(), answer.get())) folder += chunk.data();
    while (!folder.empty() && folder.back() == '\n') folder.pop_back();
    // The shell starts even when xdg-user-dir is not installed, so that case shows up here as
    // empty output.
    if (folder.empty()) return std::nullopt;
    return folder;
}

}  // namespace zk
