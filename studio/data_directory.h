// The game's whole data directory: the text data copied or built from
// data/, the rectangle files, and every picture.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "studio/layout.h"

namespace zk::studio {

struct DataFile {
    std::string name;  // relative to the data directory, "IMAGENES/cua11_1.GGP"
    std::vector<std::uint8_t> bytes;
};

// corboton.dat and corcdlg.dat: every rectangle as x1, y1, x2, y2 in
// 16-bit little-endian words.
std::vector<std::uint8_t> rectangleFile(std::span<const Rect> rectangles);

// Every file of the data directory, made from the sources in `source`
// (GENTE.DAT, frases.txt, the tunes and the song). Throws
// std::runtime_error naming the file when a source is missing or wrong.
std::vector<DataFile> gameData(const std::filesystem::path& source);

// Writes the files under `out`, replacing the pictures made before.
void writeDataDirectory(const std::vector<DataFile>& files, const std::filesystem::path& out);

}  // namespace zk::studio
