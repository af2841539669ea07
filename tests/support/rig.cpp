#include "support/rig.h"

#include <fstream>
#include <random>

namespace zk::test {

namespace fs = std::filesystem;

TempDataDir::TempDataDir() {
    std::random_device seed;
    path_ = fs::temp_directory_path() / ("zk-test-" + std::to_string(seed()));
    fs::create_directories(path_);
}

TempDataDir::~TempDataDir() {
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

Rig::Rig(const std::string& script, const fs::path& data)
    : scriptIn(script),
      player(scriptIn, &traceWriter),
      host(headless, {&player, &traceWriter}),
      machine(host, data, &host),
      game(machine) {
    game.s.dataDir = "C:\\\\";  // as the game builds it for the root of drive C
}

std::vector<std::string> Rig::traceLines(const std::string& what) const {
    std::vector<std::string> lines;
    std::istringstream in(trace());
    for (std::string line; std::getline(in, line);)
        if (line.find(what) != std::string::npos) lines.push_back(line);
    return lines;
}

}  // namespace zk::test
