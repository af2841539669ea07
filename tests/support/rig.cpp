/*
 * Puts a whole game together for a test and reads back what it did. Script commands enter through
 * a stream, the session wraps the headless host, and RecordingHost sits between session and
 * machine to copy frames when asked. Tests then search the trace for lines and times, and
 * frameWhenDone uses such a time to pick a recorded frame.
 */
#include "support/rig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <random>

namespace zk::test {

namespace fs = std::filesystem;

TempDataDir::TempDataDir() {
    std::random_device seed;
    path_ = fs::temp_directory_path() / ("zk-test-" + std::to_string(seed()));
    fs::create_directories(path_);
}

TempDataDir::~TempDataDir() {
    // With an error code remove_all reports failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void TempDataDir::write(const std::string& relativePath,
                        const std::vector<std::uint8_t>& bytes) const {
    const fs::path file = path_ / relativePath;
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
}

void TempDataDir::write(const std::string& relativePath, const std::string& text) const {
    write(relativePath, std::vector<std::uint8_t>(text.begin(), text.end()));
}

fs::path gameDataDir() {
    return ZK_DATA_DIR;
}

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

void RecordingHost::present(const Frame& frame) {
    inner_.present(frame);
    if (!keepFrames_) return;
    // The frame only points to its pixels and palette, so both are copied; otherwise later drawing
    // could change a kept frame.
    frames_.push_back({inner_.nowMs(),
                       {frame.pixels, frame.pixels + kScreenWidth * kScreenHeight},
                       *frame.palette,
                       frame.textMode,
                       frame.pointerX,
                       frame.pointerY});
}

// Members are built in the order the struct declares them, whatever this list says. Each takes
// objects declared before it, so moving a declaration can hand over something not yet built.
Rig::Rig(const std::string& script, const fs::path& data, Frames frames)
    : scriptText(script),
      scriptIn(&scriptText),
      player(scriptIn, &traceWriter),
      session(headless, {&player, &traceWriter}),
      host(session, frames == Frames::kept),
      machine(host, data, &session),
      game(machine) {
    game.s.dataDir = "C:\\\\";  // as the game builds it for the root of drive C
}

// The caller's buffer must outlive the rig. scriptText stays empty and no frames are kept, so
// frameWhenDone throws on such a rig.
Rig::Rig(std::streambuf& commands, const fs::path& data)
    : scriptIn(&commands),
      player(scriptIn, &traceWriter),
      session(headless, {&player, &traceWriter}),
      host(session, false),
      machine(host, data, &session),
      game(machine) {}

std::vector<std::string> Rig::traceLines(const std::string& what) const {
    std::vector<std::string> lines;
    std::istringstream in(trace());
    for (std::string line; std::getline(in, line);)
        if (line.find(what) != std::string::npos) lines.push_back(line);
    return lines;
}

double Rig::msOf(const std::string& what) const {
    const auto lines = traceLines(what);
    if (lines.empty()) {
        // This marks the test as failed but does not stop it, hence the returned 0.
        ADD_FAILURE() << "no trace line holds " << what;
        return 0;
    }
    // stod reads the number that opens the line and stops at the space after it.
    return std::stod(lines.front());
}

const RecordedFrame& Rig::frameWhenDone(const std::string& line) const {
    const double doneMs = msOf("done " + line);
    const auto& all = frames();
    // Frames are in time order, so the one before the first at or after doneMs is wanted. With
    // frames at 0, 50 and 100, a command done at 100 gives the frame at 50, and one done at 120
    // gives the last.
    const auto after = std::find_if(all.begin(), all.end(),
                                    [&](const RecordedFrame& f) { return f.ms >= doneMs; });
    if (after == all.begin()) throw std::runtime_error("no frame before " + line);
    return *std::prev(after);
}

std::string withoutMs(const std::string& traceLine) {
    // Without a space find gives npos, and adding 1 wraps to 0, so the whole line comes back.
    return traceLine.substr(traceLine.find(' ') + 1);
}

}  // namespace zk::test
