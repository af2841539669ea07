// The game natively: a window, unless the run is headless or in a terminal.
#include "data_lookup.h"
#include "hosts/sdl/sdl_host.h"
#include "hosts/terminal/terminal_host.h"
#include "program.h"
#include "program_run.h"

namespace {

bool inTerminal(const std::vector<std::string>& args) {
    try {
        return zk::parseOptions(args).terminal;
    } catch (const zk::UsageError&) {
        return false;  // the program says what is wrong with the command line
    }
}

// The terminal is read and drawn by this loop, outside the game's: the game
// runs until it waits, then the terminal waits for it.
int playInTerminal(const char* argv0, const std::vector<std::string>& args) {
    zk::ProgramRun run(argv0, args, [](const zk::Options&, const zk::DataSearch&) {
        return std::make_unique<zk::TerminalHost>();
    });
    while (run.step()) run.waitOnHost();
    return run.finish();
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (inTerminal(args)) return playInTerminal(argv[0], args);
    return zk::runProgram(argv[0], args,
                          [](const zk::Options& options, const zk::DataSearch& data) {
                              return std::make_unique<zk::SdlHost>(
                                  zk::SdlHost::Options{.scale = options.scale,
                                                       .fullscreen = options.fullscreen,
                                                       .mute = options.mute,
                                                       .icon = data.path / zk::kWindowIconFile});
                          });
}
