/*
 * Builds the game's data files in memory and writes them out as a directory that replaces an
 * earlier one as a whole. gameData gathers names and bytes; writeDataDirectory then checks that
 * the target holds nothing foreign, writes into a new directory beside it and swaps the two by
 * renaming. OwnNames, taken from the list being written, decides both what may be replaced and
 * what is deleted afterwards. A failure before the swap leaves the old directory in place.
 */
#include "studio/data_directory.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <random>
#include <set>
#include <stdexcept>
#include <system_error>

#include "app/data_lookup.h"
#include "machine/dos_files.h"
#include "studio/app_icon.h"
#include "studio/phrases.h"
#include "studio/pictures.h"
#include "studio/system_errors.h"

namespace zk::studio {
namespace {

namespace fs = std::filesystem;

constexpr const char* kPictureFolder = "IMAGENES";

// The tunes and the song, the same in every data directory, built into the
// studio from data/.
const std::vector<DataFile>& defaultSetFiles() {
    // Filled on the first call and kept until the program ends, so the reference returned stays
    // valid.
    static const std::vector<DataFile> files{
#include "default_files.inc"
    };
    return files;
}

std::runtime_error cannotWrite(const fs::path& file, int error) {
    const std::string reason = error != 0 ? ": " + spanishReason(error) : "";
    return std::runtime_error("no puedo escribir " + file.string() + reason);
}

// The names the files take in the directory, and the folders they go in.
struct OwnNames {
    std::set<std::string> files, folders;

    explicit OwnNames(const std::vector<DataFile>& written) {
        for (const DataFile& file : written) {
            files.insert(file.name);
            // Climbs through all the parents, so a/b/c.dat records a/b and a. Names must be
            // relative, since the parent of a root is the root itself and the loop would not end.
            for (fs::path folder = fs::path(file.name).parent_path(); !folder.empty();
                 folder = folder.parent_path())
                folders.insert(folder.generic_string());
        }
    }

    bool holds(const fs::directory_entry& entry, const fs::path& directory) const {
        const std::string name = entry.path().lexically_relative(directory).generic_string();
        // Looks at the entry itself without following links, so a symbolic link counts as foreign
        // even under one of the studio's names, as does a directory where a file is expected.
        switch (entry.symlink_status().type()) {
            case fs::file_type::regular:
                return files.contains(name);
            case fs::file_type::directory:
                return folders.contains(name);
            default:
                return false;
        }
    }
};

// Everything under `directory` that is not one of the studio's files or
// folders, in the order of its name.
std::vector<std::string> foreignEntries(const OwnNames& own, const fs::path& directory) {
    std::vector<std::string> foreign;
    for (auto entry = fs::recursive_directory_iterator(directory);
         entry != fs::recursive_directory_iterator(); ++entry)
        if (!own.holds(*entry, directory)) {
            foreign.push_back(entry->path().lexically_relative(directory).generic_string());
            // A foreign folder is reported once, by its own name, and what it holds is not listed
            // as well.
            entry.disable_recursion_pending();
        }
    std::sort(foreign.begin(), foreign.end());
    return foreign;
}

// A new directory beside `out`, removed again unless kept.
class NewDirectory {
public:
    explicit NewDirectory(const fs::path& out) {
        std::random_device entropy;
        // The new directory shares its parent with the target because a rename cannot move a
        // directory from one file system to another.
        const fs::path parent = out.parent_path();
        fs::create_directories(parent);
        // create_directory returns false when the name is already taken, and another number is
        // then drawn.
        do path_ = parent / ("." + out.filename().string() + ".new-" + std::to_string(entropy()));
        while (!fs::create_directory(path_));
    }
    NewDirectory(const NewDirectory&) = delete;
    NewDirectory& operator=(const NewDirectory&) = delete;
    ~NewDirectory() {
        // The error code keeps remove_all from throwing inside the destructor, which may be
        // running while another exception is on its way.
        std::error_code ignored;
        if (!kept_) fs::remove_all(path_, ignored);
    }

    const fs::path& path() const { return path_; }
    void keep() { kept_ = true; }

private:
    fs::path path_;
    bool kept_ = false;
};

void checkReplaceable(const OwnNames& own, const fs::path& out) {
    if (!fs::exists(out)) return;
    if (!fs::is_directory(out))
        throw std::runtime_error(out.string() + " existe y no es un directorio");
    const std::vector<std::string> foreign = foreignEntries(own, out);
    if (foreign.empty()) return;
    // The first name is quoted and the rest counted: three foreign entries give the first one and
    // "y 2 más".
    const std::string others =
        foreign.size() > 1 ? " y " + std::to_string(foreign.size() - 1) + " más" : "";
    throw std::runtime_error("no sustituyo " + out.string() + ": guarda «" + foreign.front() + "»" +
                             others +
                             ", que no ha escrito el estudio y no borro; elige otro directorio "
                             "o saca de ahí lo que quieras guardar");
}

// The studio's files and folders under `directory`, then the directory
// itself, which fails if anything else is left in it.
void removeOwn(const OwnNames& own, const fs::path& directory) {
    // Files go first, as remove deletes a folder only when it is empty. A file that is not there
    // is no error, so an older set with fewer files can be cleared too.
    for (const std::string& file : own.files) fs::remove(directory / file);
    // A folder sorts before what it holds.
    for (auto folder = own.folders.rbegin(); folder != own.folders.rend(); ++folder)
        fs::remove(directory / *folder);
    fs::remove(directory);
}

// The new directory takes the place of `out`; the old one goes only once
// the new one is in.
void moveIntoPlace(NewDirectory& made, const OwnNames& own, const fs::path& out) {
    if (!fs::exists(out)) {
        fs::rename(made.path(), out);
        made.keep();
        return;
    }
    const fs::path old = made.path().string() + ".old";
    fs::rename(out, old);
    try {
        fs::rename(made.path(), out);
    } catch (...) {
        // Puts the old directory back under its name. The new one has not been marked as kept, so
        // its destructor removes it once the exception leaves the caller.
        fs::rename(old, out);
        throw;
    }
    // Marked as kept before the clearing up: should removeOwn throw, the new directory is already
    // in use and what remains of the old one stays under its .old name.
    made.keep();
    removeOwn(own, old);
}

}  // namespace

std::vector<std::uint8_t> rectangleFile(std::span<const Rect> rectangles) {
    std::vector<std::uint8_t> bytes;
    for (const Rect& r : rectangles)
        for (const int v : {r.x1, r.y1, r.x2, r.y2}) {
            // Two bytes a coordinate, low byte first, so a rectangle takes eight: 300 is 0x012C
            // and is written as 2C 01, and -1 becomes FF FF.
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
    files.push_back({kButtonTableFile, rectangleFile(kButtonTable)});
    files.push_back({kDialogTableFile, rectangleFile(kDialogTable)});
    files.push_back({kWindowIconFile, bmpFile(drawIcon(kWindowIconSize))});
    files.push_back({"IMAGENES/Velmarco.ggp", mainScreenHeader()});
    // The prefix must agree with kPictureFolder, the folder that writeDataDirectory creates before
    // it writes the files.
    for (const Picture& picture : allPictures(characters))
        files.push_back({"IMAGENES/" + picture.file, blockFileBytes(picture.block.bytes)});
    return files;
}

void writeWholeFile(const fs::path& file, std::span<const std::uint8_t> bytes) {
    // Cleared so that an error left from earlier work is not given as the reason if this write
    // fails.
    errno = 0;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closed before the test, because buffered bytes may reach the disk only now and a full disk
    // would otherwise go unnoticed.
    out.close();
    if (!out) throw cannotWrite(file, errno);
}

void writeDataDirectory(const std::vector<DataFile>& files, const fs::path& where) {
    fs::path out = fs::absolute(where).lexically_normal();
    // A path such as juego/ ends in an empty file name; its parent is juego, which gives
    // NewDirectory a real name and the right parent to work with.
    if (!out.has_filename()) out = out.parent_path();
    const OwnNames own(files);
    // Runs before anything is created, so a refusal leaves the disk as it was.
    checkReplaceable(own, out);
    NewDirectory made(out);
    // The pictures' folder, the one folder of a data directory (a site has none).
    if (own.folders.contains(kPictureFolder)) fs::create_directory(made.path() / kPictureFolder);
    for (const DataFile& file : files) writeWholeFile(made.path() / file.name, file.bytes);
    moveIntoPlace(made, own, out);
}

}  // namespace zk::studio
