/*
 * Assembles the files of a data directory in memory, then puts them on disk as one directory.
 * gameData gathers names and bytes from the characters, the built-in set, the rectangle tables and
 * the drawn pictures, and writeDataDirectory takes that list to disk. It checks the target before
 * creating anything, fills a hidden sibling directory and gives it the target's name by renaming.
 * The sibling deletes itself unless kept, so keep() may be called only after that rename.
 */
#include "studio/data_directory.h"

#include <fstream>
#include <random>
#include <stdexcept>
#include <system_error>

#include "app/data_lookup.h"
#include "platform/dos_files.h"
#include "studio/app_icon.h"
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

// A new directory beside `out`, removed again unless kept.
class NewDirectory {
public:
    explicit NewDirectory(const fs::path& out) {
        std::random_device entropy;
        const fs::path parent = out.parent_path();
        fs::create_directories(parent);
        // create_directory returns false when the name is taken, so the loop draws another number.
        // For "/x/datos" the name is like "/x/.datos.new-123", in the same parent, so the later
        // move is a plain rename.
        do path_ = parent / ("." + out.filename().string() + ".new-" + std::to_string(entropy()));
        while (!fs::create_directory(path_));
    }
    NewDirectory(const NewDirectory&) = delete;
    NewDirectory& operator=(const NewDirectory&) = delete;
    ~NewDirectory() {
        std::error_code ignored;
        // The error_code form does not throw on a failed removal, which matters in a destructor
        // that may run during another exception.
        if (!kept_) fs::remove_all(path_, ignored);
    }

    const fs::path& path() const { return path_; }
    void keep() { kept_ = true; }

private:
    fs::path path_;
    bool kept_ = false;
};

void checkReplaceable(const fs::path& out) {
    if (!fs::exists(out)) return;
    if (!fs::is_directory(out))
        throw std::runtime_error(out.string() + " exists and is not a directory");
    if (!fs::is_empty(out) && !fs::exists(out / "GENTE.DAT"))
        throw std::runtime_error(out.string() +
                                 " is not a data directory (it holds no GENTE.DAT): give a new "
                                 "or empty directory");
}

// The new directory takes the place of `out`; the old one goes only once
// the new one is in.
void moveIntoPlace(NewDirectory& made, const fs::path& out) {
    if (!fs::exists(out)) {
        fs::rename(made.path(), out);
        made.keep();
        return;
    }
    const fs::path old = made.path().string() + ".old";
    // The old directory steps aside first, because a rename cannot land on a directory that still
    // has files.
    fs::rename(out, old);
    try {
        fs::rename(made.path(), out);
    } catch (...) {
        // Puts the old directory back under its name; the new one, not kept, is deleted by its
        // destructor.
        fs::rename(old, out);
        throw;
    }
    made.keep();
    fs::remove_all(old);
}

}  // namespace

std::vector<std::uint8_t> rectangleFile(std::span<const Rect> rectangles) {
    std::vector<std::uint8_t> bytes;
    for (const Rect& r : rectangles)
        for (const int v : {r.x1, r.y1, r.x2, r.y2}) {
            const auto word = static_cast<std::uint16_t>(v);
            // Low byte first: 544 is 0x0220 and goes out as 0x20, 0x02. A rectangle takes eight
            // bytes.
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
    files.push_back({kButtonTableFile, rectangleFile(kButtonTable)});
    files.push_back({kDialogTableFile, rectangleFile(kDialogTable)});
    files.push_back({kWindowIconFile, bmpFile(drawIcon(kWindowIconSize))});
    files.push_back({"IMAGENES/Velmarco.ggp", mainScreenHeader()});
    for (const Picture& picture : allPictures(characters))
        files.push_back({"IMAGENES/" + picture.file, blockFileBytes(picture.block.bytes)});
    return files;
}

void writeDataDirectory(const std::vector<DataFile>& files, const fs::path& where) {
    fs::path out = fs::absolute(where).lexically_normal();
    // A path ending in a slash has no filename: "/x/datos/" becomes "/x/datos" here. Otherwise its
    // parent would be the target itself, and the new directory would be made inside it.
    if (!out.has_filename()) out = out.parent_path();
    checkReplaceable(out);
    NewDirectory made(out);
    // Opening an output stream creates no directories, so this one must exist before the pictures
    // named "IMAGENES/..." are written.
    fs::create_directory(made.path() / "IMAGENES");
    for (const DataFile& file : files) writeFile(made.path() / file.name, file.bytes);
    moveIntoPlace(made, out);
}

}  // namespace zk::studio
