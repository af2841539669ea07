// zk_studio: draws every picture of the game and writes its data directory.
//
//   zk_studio --source data --out build/data      the data directory
//   zk_studio --contact-sheet docs/pictures.png   every picture at twice its size
//   zk_studio --screenshot docs/main-screen.png   the main screen for the README
//   zk_studio --icons build/icons                 the desktop icon at every size
//
// --source defaults to "data"; the options may be combined.
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "studio/app_icon.h"
#include "studio/character_report.h"
#include "studio/characters.h"
#include "studio/contact_sheet.h"
#include "studio/data_directory.h"
#include "studio/pictures.h"

namespace {

// The tie-breaking coin is seeded this many ways for the character report.
constexpr int kReportSeeds = 100;

struct Options {
    std::filesystem::path source = "data";
    std::optional<std::filesystem::path> out, contactSheet, screenshot, icons;
};

std::optional<Options> parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string_view flag = argv[i];
        if (i + 1 >= argc) return std::nullopt;
        const std::filesystem::path value = argv[++i];
        if (flag == "--source")
            options.source = value;
        else if (flag == "--out")
            options.out = value;
        else if (flag == "--contact-sheet")
            options.contactSheet = value;
        else if (flag == "--screenshot")
            options.screenshot = value;
        else if (flag == "--icons")
            options.icons = value;
        else
            return std::nullopt;
    }
    if (!options.out && !options.contactSheet && !options.screenshot && !options.icons)
        return std::nullopt;
    return options;
}

void run(const Options& options) {
    using namespace zk::studio;
    const auto characters = loadCharacters(options.source / "GENTE.DAT");
    if (options.out) {
        writeDataDirectory(gameData(options.source), *options.out);
        std::cout << characterReport(characters, kReportSeeds);
    }
    if (options.icons) writeIcons(*options.icons);
    if (options.contactSheet || options.screenshot) {
        const auto pictures = allPictures(characters);
        if (options.contactSheet) writeContactSheet(pictures, *options.contactSheet);
        if (options.screenshot) writeMainScreenShot(pictures, *options.screenshot);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = parse(argc, argv);
    if (!options) {
        std::cerr << "usage: zk_studio [--source DIR] [--out DIR] [--contact-sheet PNG] "
                     "[--screenshot PNG] [--icons DIR]\n";
        return 2;
    }
    try {
        run(*options);
    } catch (const std::exception& error) {
        std::cerr << "zk_studio: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
