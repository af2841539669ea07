#include "studio/data_directory.h"

#include <fstream>
#include <stdexcept>

#include "platform/dos_files.h"
#include "studio/phrases.h"
#include "studio/pictures.h"

namespace zk::studio {
namespace {

namespace fs = std::filesystem;

// The tunes and the song, the same in every data directory, built into the
// studio from data/.
const std::vector<DataFile>& defaultSetFiles() {
    static const std::vector<DataFile> files{
#include "default_files.inc"
    };
    return files;
}

void writeFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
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

std::vector<DataFile> gameData(const std::vector<Character>& characters) {
    const auto bytesOf = [](const std::string& text) {
        return std::vector<std::uint8_t>(text.begin(), text.end());
    };
    std::vector<DataFile> files{{"GENTE.DAT", bytesOf(genteDat(characters))}};
    files.insert(files.end(), defaultSetFiles().begin(), defaultSetFiles().end());
    files.push_back({"bocatas.dat", bytesOf(phraseFile(characters))});
    files.push_back({"corboton.dat", rectangleFile(kButtonTable)});
    files.push_back({"corcdlg.dat", rectangleFile(kDialogTable)});
    files.push_back({"IMAGENES/Velmarco.ggp", mainScreenHeader()});
    for (const Picture& picture : allPictures(characters))
        files.push_back({"IMAGENES/" + picture.file, blockFileBytes(picture.block.bytes)});
    return files;
}

void writeDataDirectory(const std::vector<DataFile>& files, const fs::path& out) {
    fs::remove_all(out / "IMAGENES");
    fs::create_directories(out / "IMAGENES");
    for (const DataFile& file : files) writeFile(out / file.name, file.bytes);
}

}  // namespace zk::studio
