#include "windows/wine.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace zk::test {

namespace fs = std::filesystem;

fs::path windowsBuild() {
    const char* named = std::getenv("ZK_WINDOWS_BUILD");
    return named && *named ? fs::path(named) : fs::path(ZK_SOURCE_DIR) / "build-windows";
}

std::string whyWindowsRunsCannotBeTested() {
    if (std::system("command -v wine >/dev/null 2>&1") != 0) return "no wine on this machine";
    if (!fs::exists(windowsBuild() / "zurbalikondera.exe"))
        return "no Windows build in " + windowsBuild().string() + " (make windows)";
    return {};
}

fs::path winePrefix() {
    return windowsBuild() / "wine-prefix";
}

void endWine() {
    const std::string command =
        "WINEPREFIX=" + quoted(winePrefix().string()) + " wineserver -k >/dev/null 2>&1";
    (void)std::system(command.c_str());
}

std::string quoted(const std::string& word) {
    std::string out = "'";
    for (const char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Wine's own messages off, and no offer to install its .NET or HTML
// engines into a new prefix; the command line read as UTF-8.
std::string underWine(const fs::path& dir, const std::string& program, const std::string& arguments,
                      const std::string& environment) {
    return "cd " + quoted(dir.string()) +
           " && LC_ALL=C.UTF-8 WINEDEBUG=-all WINEPREFIX=" + quoted(winePrefix().string()) +
           " WINEDLLOVERRIDES='mscoree,mshtml=' " + environment + " exec timeout 300 wine " +
           quoted(program) + ' ' + arguments;
}

WineProgram::WineProgram(const std::string& command) {
    pid_ = fork();
    if (pid_ == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
}

WineProgram::~WineProgram() {
    if (pid_ > 0 && !ended_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
}

bool WineProgram::running() {
    if (ended_) return false;
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
    ended_ = true;
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
}

int WineProgram::waitForExit(int seconds) {
    for (int tenths = 0; tenths < seconds * 10 && running(); ++tenths) usleep(100000);
    return running() ? -1 : status_;
}

}  // namespace zk::test
