/*
 * Builds shell command lines that run Windows programs under Wine, and starts, polls and ends
 * them. Paths pass through quoted() before they enter a command, so spaces and quotes in them
 * survive the shell. A WineProgram tracks only the process it forked; waitForWine and endWine act
 * on a whole prefix through wineserver.
 */
#include "windows/wine.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

namespace zk::test {

namespace fs = std::filesystem;

fs::path windowsBuild() {
    const char* named = std::getenv("ZK_WINDOWS_BUILD");
    // A variable that is set but empty counts as unset.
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

void endWine(const fs::path& prefix) {
    const std::string command =
        "WINEPREFIX=" + quoted(prefix.string()) + " wineserver -k >/dev/null 2>&1";
    (void)std::system(command.c_str());
}

void waitForWine(const fs::path& prefix) {
    const std::string command =
        "WINEPREFIX=" + quoted(prefix.string()) + " timeout 120 wineserver -w >/dev/null 2>&1";
    (void)std::system(command.c_str());
}

// Made without the display, so that Wine shows no window while it sets the
// prefix up.
FreshWinePrefix::FreshWinePrefix() {
    fs::create_directories(home_);
    const std::string command =
        underWine(root_.path(), "wineboot", "--init", environment(), prefix_);
    (void)std::system(("env -u DISPLAY sh -c " + quoted(command) + " >/dev/null 2>&1").c_str());
    // wineboot can return while the prefix is still being written, so the constructor holds on
    // until its wineserver has gone, or for 120 seconds.
    waitForWine(prefix_);
}

FreshWinePrefix::~FreshWinePrefix() {
    endWine(prefix_);
}

fs::path FreshWinePrefix::userFolder() const {
    // Takes the first folder not named Public, in no set order; an empty path means there was
    // none.
    for (const auto& user : fs::directory_iterator(prefix_ / "drive_c" / "users"))
        if (user.path().filename() != "Public") return user.path();
    return {};
}

std::string FreshWinePrefix::environment() const {
    return "HOME=" + quoted(home_.string());
}

std::string windowsPath(const fs::path& path) {
    return "Z:" + fs::absolute(path).string();
}

std::string quoted(const std::string& word) {
    std::string out = "'";
    // A single quote cannot be escaped inside single quotes, so the word is closed, an escaped
    // quote added and the word reopened: it's becomes 'it'\''s'.
    for (const char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Wine's own messages off, and no offer to install its .NET or HTML
// engines into a new prefix; the command line read as UTF-8.
std::string underWine(const fs::path& dir, const std::string& program, const std::string& arguments,
                      const std::string& environment, const fs::path& prefix) {
    // The environment and arguments go in unquoted, so the caller quotes them.
    return "cd " + quoted(dir.string()) +
           " && LC_ALL=C.UTF-8 WINEDEBUG=-all WINEPREFIX=" + quoted(prefix.string()) +
           " WINEDLLOVERRIDES='mscoree,mshtml=' " + environment + " exec timeout 300 wine " +
           quoted(program) + ' ' + arguments;
}

WineProgram::WineProgram(const std::string& command) {
    pid_ = fork();
    if (pid_ == 0) {
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        // Reached only if execl fails; _exit keeps the child from flushing the parent's copied
        // output buffers.
        _exit(127);
    }
}

WineProgram::~WineProgram() {
    // Once reaped, the pid may belong to another process, so it must not be signalled.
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
    // Death by a signal follows the shell's convention: SIGKILL (9) gives 137.
    status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return false;
}

int WineProgram::waitForExit(int seconds) {
    // Polls ten times a second, so 2 seconds allow 20 sleeps; a timeout leaves the program
    // running.
    for (int tenths = 0; tenths < seconds * 10 && running(); ++tenths) usleep(100000);
    return running() ? -1 : status_;
}

}  // namespace zk::test
