#include "program.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <optional>

#include "broken_pipes.h"
#include "game/main_program.h"
#include "hosts/headless/headless_host.h"
#include "hosts/support/last_way_out.h"
#include "hosts/support/render.h"
#include "hosts/support/session.h"
#include "hosts/support/stop_signals.h"
#include "machine/errors.h"
#include "machine/machine.h"

namespace {

// The files of a run that the options ask for, each open for the whole run.
// A script that cannot be opened is a bad option (std::runtime_error); an
// output that cannot be made is kept as the failure the run ends with, so
// the outputs opened before it (the trace first) are still finished.
struct RunFiles {
    explicit RunFiles(const zk::Options& options);

    std::unique_ptr<std::ifstream> scriptFile;
    std::unique_ptr<std::ofstream> traceFile, recordFile;
    std::unique_ptr<zk::Trace> trace;
    std::unique_ptr<zk::ScriptPlayer> script;
    std::unique_ptr<zk::Recording> recording;
    std::unique_ptr<zk::WavStream> wav;
    std::optional<std::string> failure;

private:
    void openOutputs(const zk::Options& options);
};

RunFiles::RunFiles(const zk::Options& options) {
    if (options.script && *options.script != "-") {
        scriptFile = std::make_unique<std::ifstream>(*options.script);
        if (!*scriptFile) throw std::runtime_error("cannot open " + *options.script);
    }
    try {
        openOutputs(options);
    } catch (const zk::OutputError& e) {
        failure = e.what();
    }
    if (options.script)
        script =
            std::make_unique<zk::ScriptPlayer>(scriptFile ? *scriptFile : std::cin, trace.get());
}

void RunFiles::openOutputs(const zk::Options& options) {
    if (options.trace) {
        const bool toStandardOutput = *options.trace == "-";
        if (!toStandardOutput)
            traceFile = std::make_unique<std::ofstream>(zk::openOutput(*options.trace));
        trace = std::make_unique<zk::Trace>(toStandardOutput ? std::cout : *traceFile,
                                            toStandardOutput ? "standard output" : *options.trace);
    }
    if (options.record) {
        recordFile = std::make_unique<std::ofstream>(zk::openOutput(*options.record));
        recording = std::make_unique<zk::Recording>(*recordFile, options.record->string());
    }
    if (options.wav) wav = std::make_unique<zk::WavStream>(*options.wav);
}

// How a run ended.
struct Ending {
    int status = zk::kExitDone;
    bool scriptEnded = false;
    std::string message;  // for standard error
};

Ending endingOf(const zk::ProgramEnd& end) {
    return {end.status, end.scriptEnded, end.message};
}

// The game, and the error report if a service failed. Whatever ends the
// program during the report keeps the report's status 1, unless the script
// failed or was bad.
Ending play(zk::Machine& machine, const zk::DataSearch& data) {
    try {
        data.requireFound();
        zk::mainProgram(machine);
        return {};
    } catch (const zk::ProgramEnd& end) {
        return endingOf(end);
    } catch (const zk::BasicError& error) {
        Ending ending{zk::kExitRuntimeError, false, {}};
        try {
            machine.reportError(error);
        } catch (const zk::ProgramEnd& end) {
            const Ending during = endingOf(end);
            ending.scriptEnded = during.scriptEnded;
            if (during.status > zk::kExitRuntimeError) ending = during;
        }
        return ending;
    }
}

// The game, ended by whatever ends it.
Ending playToTheEnd(zk::Machine& machine, const zk::DataSearch& data) {
    try {
        return play(machine, data);
    } catch (const std::exception& e) {
        // An output or the host failing mid-game (a write, an SDL call).
        return {zk::kExitRuntimeError, false, e.what()};
    }
}

void tell(const std::string& message) {
    if (!message.empty()) std::cerr << "zurbalikondera: " << message << '\n';
}

// The outputs finished; the status, at least 1 when one cannot be.
int finish(zk::Session& session, const Ending& ending) {
    try {
        session.finish(ending.status, ending.scriptEnded);
        return ending.status;
    } catch (const zk::OutputError& e) {
        tell(e.what());
        return std::max(ending.status, zk::kExitRuntimeError);
    }
}

// The one way out: however the run ends, the trace gets its last lines,
// every output file is finished, and the status is returned. An output that
// cannot be written or finished ends the run with status 1 at least.
int run(const zk::Options& options, const zk::DataSearch& data, const zk::HostMaker& makeHost) {
    const zk::StopSignals stopSignals;
    const zk::BrokenPipesAsWriteErrors brokenPipes;
    RunFiles files(options);
    std::optional<Ending> failure;
    if (files.failure) failure = Ending{zk::kExitRuntimeError, false, *files.failure};
    zk::HeadlessHost headless;
    std::unique_ptr<zk::Host> window;
    // A window that cannot be made (no display) is the player's setting at
    // fault, as a bad option is; the outputs opened are finished all the same.
    if (!options.headless && !failure) {
        try {
            window = makeHost(options, data);
        } catch (const std::exception& e) {
            failure = Ending{zk::kExitBadInput, false, e.what()};
        }
    }
    zk::Session session(window ? *window : headless, {files.script.get(), files.trace.get(),
                                                      files.recording.get(), files.wav.get()});
    zk::Machine machine(session, data.path, &session);
    const zk::LastWayOut lastWayOut([&](int status, const std::string& message) {
        tell(message);
        finish(session, {status, false, {}});
    });

    const Ending ending = failure ? *failure : playToTheEnd(machine, data);
    tell(ending.message);
    return finish(session, ending);
}

}  // namespace

int zk::runProgram(const char* argv0, const std::vector<std::string>& args,
                   const HostMaker& makeHost) {
    zk::Options options;
    try {
        options = zk::parseOptions(args);
    } catch (const zk::UsageError& e) {
        std::cerr << "zurbalikondera: " << e.what() << " (see zurbalikondera --help)\n";
        return zk::kExitBadInput;
    }
    if (options.help) {
        std::cout << zk::usage();
        return 0;
    }
    if (options.version) {
        std::cout << "zurbalikondera " << ZK_VERSION << '\n';
        return 0;
    }
    if (!options.headless && !makeHost) {
        std::cerr << "zurbalikondera: this build plays only headless runs (--headless)\n";
        return zk::kExitBadInput;
    }
    try {
        return run(options, zk::findDataDirectory(options.data, argv0), makeHost);
    } catch (const std::exception& e) {
        std::cerr << "zurbalikondera: " << e.what() << '\n';
        return zk::kExitBadInput;
    } catch (...) {
        std::cerr << "zurbalikondera: an unknown failure\n";
        return zk::kExitRuntimeError;
    }
}
