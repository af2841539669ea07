// zurbalikondera-studio: draws every picture of the game and writes a whole
// data directory from a staff file.
//
//   zurbalikondera-studio --staff plantilla.txt --out DIR    the data directory
//   zurbalikondera-studio --staff plantilla.txt --sheet PNG  every picture, twice its size
//   ... --screenshot PNG                                     the main screen for the README
//   zurbalikondera-studio --icons DIR                        the desktop icon at every size
//
// The options may be combined. A refused staff file leaves DIR untouched; a
// staff that makes a poor game is warned about on standard error.
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "studio/app_icon.h"
#include "studio/character_report.h"
#include "studio/contact_sheet.h"
#include "studio/data_directory.h"
#include "studio/pictures.h"
#include "studio/staff_file.h"
#include "studio/staff_warnings.h"

namespace {

// The tie-breaking coin is seeded this many ways for the character report.
constexpr int kReportSeeds = 100;

struct Options {
    std::filesystem::path staff;
    std::optional<std::filesystem::path> out, sheet, screenshot, icons;
};

std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (i + 1 >= argc) return std::nullopt;
        const std::filesystem::path value = argv[++i];
        if (flag == "--staff")
            options.staff = value;
        else if (flag == "--out")
            options.out = value;
        else if (flag == "--sheet")
            options.sheet = value;
        else if (flag == "--screenshot")
            options.screenshot = value;
        else if (flag == "--icons")
            options.icons = value;
        else
            return std::nullopt;
    }
    const bool drawsTheStaff = options.out || options.sheet || options.screenshot;
    if (drawsTheStaff == options.staff.empty() || (!drawsTheStaff && !options.icons))
        return std::nullopt;
    return options;
}

void run(const Options& options) {
    using namespace zk::studio;
    if (options.icons) writeIcons(*options.icons);
    if (options.staff.empty()) return;
    std::vector<Character> characters;
    try {
        characters = loadStaffFile(options.staff);
    } catch (const StaffFileError& error) {
        throw std::runtime_error(options.staff.string() + ", " + error.what());
    }
    for (const std::string& warning : staffWarnings(characters))
        std::cerr << "aviso: " << warning << "\n";
    if (options.out) {
        writeDataDirectory(gameData(characters), *options.out);
        std::cout << characterReport(characters, kReportSeeds) << std::flush;
        if (!std::cout)
            throw std::runtime_error("no puedo escribir el informe en la salida estándar");
    }
    if (options.sheet || options.screenshot) {
        const auto pictures = allPictures(characters);
        if (options.sheet) writeContactSheet(pictures, *options.sheet);
        if (options.screenshot) writeMainScreenShot(pictures, *options.screenshot);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::cerr << "usage: zurbalikondera-studio --staff FILE [--out DIR] [--sheet PNG] "
                     "[--screenshot PNG] [--icons DIR]\n";
        return 2;
    }
    try {
        run(*options);
    } catch (const std::exception& error) {
        std::cerr << "zurbalikondera-studio: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
