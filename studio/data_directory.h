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

// `bytes` as the whole of `file`. Every write and the close are checked, as
// the last bytes leave the stream's buffer only on closing: a failure throws
// std::runtime_error naming the file and the reason.
void writeWholeFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

// Writes the files into a new directory beside `out` and only then puts it
// in the place of `out`, so a failure leaves `out` as it was. An existing
// `out` may hold only these files and their folders, as an earlier run left
// it: the studio never deletes what it did not write, and refuses anything
// else with std::runtime_error naming what it found.
void writeDataDirectory(const std::vector<DataFile>& files, const std::filesystem::path& out);

}  // namespace zk::studio
