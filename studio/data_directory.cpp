#include "studio/data_directory.h"

#include <array>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/dos_files.h"
#include "studio/app_icon.h"
#include "studio/characters.h"
#include "studio/phrases.h"
#include "studio/pictures.h"

namespace zk::studio {
namespace {

// The text data the game reads as we write it.
constexpr std::array<const char*, 6> kCopied{"GENTE.DAT", "PRESEN.SND", "BRAVO.SND",
                                             "FALLO.SND", "ADIOS.SND",  "ADIOS.KAR"};

std::vector<std::uint8_t> readSource(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

std::vector<std::uint8_t> rectangleFile(std::span<const Rect> rectangles) {
    std::vector<std::uint8_t> bytes;
    for (const Rect& r : rectangles)
        for (const int v : {r.x1, r.y1, r.x2, r.y2}) {
            const auto word = static_cast<std::uint16_t>(v);
            bytes.push_back(static_cast<std::uint8_t>(word & 0xFF));
            bytes.push_back(static_cast<std::uint8_t>(word >> 8));
        }
    return bytes;
}

std::vector<DataFile> gameData(const std::filesystem::path& source) {
    std::vector<DataFile> files;
    for (const char* name : kCopied) files.push_back({name, readSource(source / name)});
    const std::string phrases = buildPhraseFile(source / "frases.txt");
    files.push_back({"bocatas.dat", {phrases.begin(), phrases.end()}});
    files.push_back({"corboton.dat", rectangleFile(kButtonTable)});
    files.push_back({"corcdlg.dat", rectangleFile(kDialogTable)});
    files.push_back({kWindowIconFile, bmpFile(drawIcon(kWindowIconSize))});
    files.push_back({"IMAGENES/Velmarco.ggp", mainScreenHeader()});
    const std::vector<Character> characters = loadCharacters(source / "GENTE.DAT");
    for (const Picture& picture : allPictures(characters))
        files.push_back({"IMAGENES/" + picture.file, blockFileBytes(picture.block.bytes)});
    return files;
}

void writeDataDirectory(const std::vector<DataFile>& files, const std::filesystem::path& out) {
    std::filesystem::remove_all(out / "IMAGENES");
    std::filesystem::create_directories(out / "IMAGENES");
    for (const DataFile& file : files) writeFile(out / file.name, file.bytes);
}

}  // namespace zk::studio
