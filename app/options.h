// The command line: with no option the program is the game in a window.
// Options take the GNU forms: --name VALUE, --name=VALUE, and -h, -V.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zk {

struct Options {
    bool headless = false;
    bool terminal = false;              // the game in the text terminal it was started from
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

// A command line the program cannot run with; what() is one line for the
// player, naming the option.
struct UsageError : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

// Throws UsageError.
Options parseOptions(const std::vector<std::string>& args);

// The --help text, one line an option.
std::string usage();

}  // namespace zk
