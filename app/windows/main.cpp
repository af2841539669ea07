// The game on Windows: a window on the Win32 host, unless the run is
// headless. The program is a window program; started from a console it
// writes there, and its outputs are bytes as on every other system.
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "hosts/win32/win32_host.h"
#include "program.h"

namespace {

// A window program has no standard output unless it was given one (a pipe,
// a file): started from a console, it writes to that console.
void writeToTheConsoleItWasStartedFrom() {
    const HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if ((out && out != INVALID_HANDLE_VALUE) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
    std::freopen("CONIN$", "r", stdin);
}

// The trace, the recording and what goes to standard output are the same
// bytes as on Linux: no "\r" before each "\n". A script read keeps working
// with either line end.
void writeBytesAsTheyAre() {
    _fmode = _O_BINARY;
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
}

// The program's own file in the system's code page, as the command line
// comes (the standard library's path::string() would give UTF-8 instead).
std::string thisProgram() {
    wchar_t name[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, name, std::size(name));
    const int size = WideCharToMultiByte(CP_ACP, 0, name, length, nullptr, 0, nullptr, nullptr);
    std::string narrow(size, '\0');
    WideCharToMultiByte(CP_ACP, 0, name, length, narrow.data(), size, nullptr, nullptr);
    return narrow;
}

}  // namespace

int main(int argc, char** argv) {
    // The command line, the environment and the program's narrow paths are
    // in the system's code page; the standard library turns them into the
    // file system's own (UTF-16) names through the C library's character
    // type, which it takes from here. A user named "Begoña" has her folder.
    std::setlocale(LC_CTYPE, "");
    writeToTheConsoleItWasStartedFrom();
    writeBytesAsTheyAre();
    const std::string program = thisProgram();
    return zk::runProgram(
        program.c_str(), {argv + 1, argv + argc},
        [](const zk::Options& options, const zk::DataSearch&) {
            return std::make_unique<zk::Win32Host>(zk::Win32Host::Options{
                .scale = options.scale, .fullscreen = options.fullscreen, .mute = options.mute});
        });
}
