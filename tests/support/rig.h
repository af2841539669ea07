// A game on the headless host for tests: a script of input (by default
// nothing happens for an hour), a trace of output, and a data directory.
#pragma once

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "platform/hosts/headless/headless_host.h"
#include "platform/hosts/support/session.h"
#include "platform/machine.h"
#include "state/game.h"

namespace zk::test {

// A data directory of its own that is removed with the object.
class TempDataDir {
public:
    TempDataDir();
    ~TempDataDir();
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    // Writes a file (sub-directories made as needed) under the directory.
    void write(const std::string& relativePath, const std::vector<std::uint8_t>& bytes) const;
    void write(const std::string& relativePath, const std::string& text) const;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The generated data directory of the build.
std::filesystem::path gameDataDir();

struct Rig {
    explicit Rig(const std::string& script = "wait 3600\n",
                 const std::filesystem::path& data = gameDataDir());
    std::string trace() const { return traceOut.str(); }
    // The lines of the trace that contain `what`.
    std::vector<std::string> traceLines(const std::string& what) const;

    std::istringstream scriptIn;
    std::ostringstream traceOut;
    Trace traceWriter{traceOut};
    ScriptPlayer player;
    HeadlessHost headless;
    Session host;
    Machine machine;
    Game game;
};

}  // namespace zk::test
