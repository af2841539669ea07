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
    const int fits = std::min(usableWidth / kScreenWidth, usableHeight / kScreenHeight);
    return std::max(1, std::min(asked, fits));
}

void invertArea(std::span<std::uint32_t> argb, const PictureArea& area) {
    const int rows = static_cast<int>(argb.size()) / kScreenWidth;
    for (int y = std::max(0, area.y1); y <= std::min(rows - 1, area.y2); ++y)
        for (int x = std::max(0, area.x1); x <= std::min(kScreenWidth - 1, area.x2); ++x)
            argb[static_cast<std::size_t>(y * kScreenWidth + x)] ^= 0x00FFFFFFu;
}

fs::path screenshotFolder(const std::optional<std::string>& xdgPictures, const char* home) {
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
    if (folder.empty()) return std::nullopt;
    return folder;
}

fs::path freeScreenshotName(const fs::path& folder, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "zurbalikondera-%Y%m%d-%H%M%S", &local);
    fs::path file = folder / (std::string(stamp) + ".png");
    for (int n = 2; fs::exists(file); ++n)
        file = folder / (std::string(stamp) + "-" + std::to_string(n) + ".png");
    return file;
}

}  // namespace zk
