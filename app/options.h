// The command line: with no option the program is the game in a window.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zk {

struct Options {
    bool headless = false;
    std::optional<std::string> script;  // "-" for standard input
    std::optional<std::string> trace;   // "-" for standard output
    std::optional<std::filesystem::path> wav;
    std::optional<std::filesystem::path> record;
    std::optional<std::filesystem::path> data;
    int scale = 0;  // 0: as large as the desktop allows
    bool fullscreen = false;
    bool mute = false;
    bool help = false;
    bool version = false;
};

// Throws std::invalid_argument with a message for the player.
Options parseOptions(const std::vector<std::string>& args);

extern const char* const kUsage;

}  // namespace zk
