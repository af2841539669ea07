// The game under node: the headless program, with its script, trace and
// recording, built from the same sources as the page. It shows that the
// browser's build plays a game exactly as the native program does.
#include <fstream>
#include <iostream>
#include <memory>

#include "game/main_program.h"
#include "options.h"
#include "platform/errors.h"
#include "platform/hosts/headless/headless_host.h"
#include "platform/machine.h"
#include "platform/wav_writer.h"

namespace {

template <typename Stream>
std::unique_ptr<Stream> openNamed(const std::string& name) {
    auto stream = std::make_unique<Stream>(name);
    if (!*stream) throw std::runtime_error("cannot open " + name);
    return stream;
}

int run(const zk::Options& options) {
    if (!options.headless || !options.script || *options.script == "-" || !options.data)
        throw std::invalid_argument("under node: --headless --script FILE --data DIR");
    const auto scriptFile = openNamed<std::ifstream>(*options.script);
    std::unique_ptr<std::ofstream> traceFile;
    std::unique_ptr<zk::Trace> trace;
    if (options.trace == "-")
        trace = std::make_unique<zk::Trace>(std::cout);
    else if (options.trace)
        trace =
            std::make_unique<zk::Trace>(*(traceFile = openNamed<std::ofstream>(*options.trace)));
    zk::ScriptPlayer script(*scriptFile, trace.get());
    zk::HeadlessHost host(script, trace.get());
    zk::Machine machine(host, *options.data);
    int status = 0;
    try {
        zk::mainProgram(machine);
    } catch (const zk::ProgramEnd& end) {
        status = end.status;
    } catch (const zk::BasicError& error) {
        status = machine.reportError(error);
    } catch (const zk::ScriptFailure& failure) {
        std::cerr << "zurbalikondera: " << failure.message << '\n';
        status = 3;
    }
    host.traceExit(status);
    if (options.wav) zk::writeWav(*options.wav, host.sounds());
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(zk::parseOptions({argv + 1, argv + argc}));
    } catch (const std::exception& e) {
        std::cerr << "zurbalikondera: " << e.what() << '\n';
        return 2;
    }
}
