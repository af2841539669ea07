// The game's whole data directory: GENTE.DAT and the phrases from the
// staff, the tunes and the song of the default set, the rectangle files, and
// every picture.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "studio/characters.h"
#include "studio/layout.h"

namespace zk::studio {

struct DataFile {
    std::string name;  // relative to the data directory, "IMAGENES/cua11_1.GGP"
    std::vector<std::uint8_t> bytes;
};

// corboton.dat and corcdlg.dat: every rectangle as x1, y1, x2, y2 in
// 16-bit little-endian words.
std::vector<std::uint8_t> rectangleFile(std::span<const Rect> rectangles);

// Every file of the data directory for these 28 characters.
std::vector<DataFile> gameData(const std::vector<Character>& characters);

// Writes the files into a new directory beside `out` and only then puts it
// in the place of `out`, so a failure leaves `out` as it was. An existing
// `out` is replaced only when it is empty or a data directory (it holds
// GENTE.DAT); anything else is refused with std::runtime_error.
void writeDataDirectory(const std::vector<DataFile>& files, const std::filesystem::path& out);

}  // namespace zk::studio
