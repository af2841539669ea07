// The program on every build: the options, the data directory, the session
// over the host, the game, and the one way out with its exit status. A build
// names the host it plays on when the run is not headless: natively the
// window, in a browser the page; under node there is none.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data_lookup.h"
#include "machine/host.h"
#include "options.h"

namespace zk {

// The host of a run that is not headless, made once the data is looked for.
using HostMaker = std::function<std::unique_ptr<Host>(const Options&, const DataSearch&)>;

// What main() does, returning the exit status. argv0 is the name the
// program was started by (the data is looked for from it); args are the
// options. Without a host maker only headless runs are played.
int runProgram(const char* argv0, const std::vector<std::string>& args, const HostMaker& makeHost);

}  // namespace zk
