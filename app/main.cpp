// The game natively: a window, unless the run is headless.
#include "data_lookup.h"
#include "hosts/sdl/sdl_host.h"
#include "program.h"

int main(int argc, char** argv) {
    return zk::runProgram(argv[0], {argv + 1, argv + argc},
                          [](const zk::Options& options, const zk::DataSearch& data) {
                              return std::make_unique<zk::SdlHost>(
                                  zk::SdlHost::Options{.scale = options.scale,
                                                       .fullscreen = options.fullscreen,
                                                       .mute = options.mute,
                                                       .icon = data.path / zk::kWindowIconFile});
                          });
}
