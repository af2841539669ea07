// One run of the program in the pieces that the blocking program and the
// stepped one share: the start (the options read, the run's files, host,
// session and machine made), the game played, and the one way out.
#pragma once

#include <exception>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "broken_pipes.h"
#include "data_lookup.h"
#include "hosts/headless/headless_host.h"
#include "hosts/support/last_way_out.h"
#include "hosts/support/recording.h"
#include "hosts/support/script.h"
#include "hosts/support/session.h"
#include "hosts/support/stop_signals.h"
#include "hosts/support/trace.h"
#include "hosts/support/wav_writer.h"
#include "machine/machine.h"
#include "program.h"

namespace zk {

// The command line read: the options, or the status the program ends with at
// once (help, the version, a command line it cannot run with), told already.
// Without a host maker only headless runs are played.
std::variant<Options, int> readCommandLine(const std::vector<std::string>& args, bool hostMade);

// The status of a run that could not start: 2 for what the player asked
// wrongly (a script that cannot be opened, no window), told on standard
// error; `failure` is the exception caught.
int startFailure(std::exception_ptr failure);

// How a run ended.
struct Ending {
    int status = kExitDone;
    bool scriptEnded = false;
    std::string message;  // for standard error
};

// The host the game plays on, put over the host the run chose (the headless
// one or the one made); none: the chosen host itself.
using HostOver = std::function<std::unique_ptr<Host>(Host& chosen)>;

class Run {
public:
    // Throws std::runtime_error for a script that cannot be opened; a host
    // or an output that cannot be made is the ending the run plays to.
    Run(const Options& options, DataSearch data, const HostMaker& makeHost,
        const HostOver& over = nullptr);

    // The game, ended by whatever ends it (or by the failure at the start).
    Ending play();
    // The one way out: however the run ends, the trace gets its last lines,
    // every output file is finished, and the status is returned. An output
    // that cannot be written or finished makes the status 1 at least.
    int finish(const Ending& ending);

private:
    // The files of a run that the options ask for, each open for the whole
    // run. An output that cannot be made is kept as the failure the run ends
    // with, so the outputs opened before it (the trace first) are still
    // finished.
    struct Files {
        explicit Files(const Options& options);
        std::unique_ptr<std::ifstream> scriptFile;
        std::unique_ptr<std::ofstream> traceFile, recordFile;
        std::unique_ptr<Trace> trace;
        std::unique_ptr<ScriptPlayer> script;
        std::unique_ptr<Recording> recording;
        std::unique_ptr<WavStream> wav;
        std::optional<std::string> failure;
    };
    // The host a run that is not headless plays on; none when it cannot be
    // made (no display), which is the player's setting at fault, as a bad
    // option is.
    std::unique_ptr<Host> madeHost(const Options& options, const HostMaker& makeHost);
    int finishSession(const Ending& ending);

    const StopSignals stopSignals_;
    const BrokenPipesAsWriteErrors brokenPipes_;
    DataSearch data_;
    Files files_;
    std::optional<Ending> failure_;
    HeadlessHost headless_;
    std::unique_ptr<Host> made_, over_;
    Session session_;
    Machine machine_;
    LastWayOut lastWayOut_;
};

}  // namespace zk
