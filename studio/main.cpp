// zurbalikondera-studio: draws every picture of the game and writes a whole
// data directory from a staff file.
//
//   zurbalikondera-studio --staff plantilla.txt --out DIR    the data directory
//   zurbalikondera-studio --staff plantilla.txt --sheet PNG  every picture, twice its size
//   zurbalikondera-studio --staff plantilla.txt --web DIR    the game's web site with the staff
//   ... --screenshot PNG                                     the main screen for the README
//   zurbalikondera-studio --icons DIR                        the desktop icon at every size
//
// The options may be combined. A refused staff file leaves DIR untouched; a
// staff that makes a poor game is warned about on standard error. Every
// message is in Spanish, as the staff file's words are.
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "hosts/support/program_file.h"
#include "studio/app_icon.h"
#include "studio/character_report.h"
#include "studio/contact_sheet.h"
#include "studio/data_directory.h"
#include "studio/pictures.h"
#include "studio/staff_file.h"
#include "studio/staff_warnings.h"
#include "studio/system_errors.h"
#include "studio/web_site.h"

namespace {

// The tie-breaking coin is seeded this many ways for the character report.
constexpr int kReportSeeds = 100;

// Printed alone after a mistake in the options, and ahead of kHelp for --help, which is why kHelp
// opens with an empty line.
constexpr std::string_view kUsage =
    "uso: zurbalikondera-studio --staff FICHERO [--out DIR] [--web DIR [--web-game DIR]]\n"
    "                             [--sheet PNG] [--screenshot PNG]\n"
    "     zurbalikondera-studio --icons DIR\n";

// The ZK_ names must be string literals set by the build: the compiler joins them to the text
// around them.
constexpr std::string_view kHelp =
    "\n"
    "Hace el directorio de datos de ¿Zurbalikondera? con el claustro de un colegio,\n"
    "a partir de su plantilla: un fichero de texto con las 28 personas del tablero,\n"
    "sus rasgos, su aspecto o su foto, y sus tres frases.\n"
    "\n"
    "  --staff FICHERO   la plantilla que se lee (texto UTF-8)\n"
    "  --out DIR         escribe en DIR el directorio de datos, que juega\n"
    "                    «zurbalikondera --data DIR». Un DIR que ya existe solo se\n"
    "                    sustituye si está vacío o guarda solo lo que escribió el estudio\n"
    "  --web DIR         escribe en DIR la web del juego con este claustro, lista para\n"
    "                    los alumnos: DIR/site/, la carpeta que se copia tal cual al\n"
    "                    servidor del colegio (juega también sin conexión y se puede\n"
    "                    instalar), y DIR/zurbalikondera.html, el juego en un solo\n"
    "                    fichero que juega con un doble clic, sin servidor ni red.\n"
    "                    DIR/site se sustituye como el DIR de --out; lo demás de DIR\n"
    "                    no se toca\n"
    "  --web-game DIR    el juego web del que se hace la web: sin esta opción, el que\n"
    "                    instala el paquete (" ZK_WEB_GAME_INSTALLED
    ");\n"
    "                    en las fuentes, la carpeta program de «make web» (build-web/program)\n"
    "  --sheet PNG       escribe en un PNG todas las imágenes al doble de su tamaño,\n"
    "                    cada cara con el nombre de su persona y sus avisos\n"
    "  --screenshot PNG  escribe en un PNG la pantalla principal con las caras nuevas\n"
    "  --icons DIR       escribe el icono del escritorio en todos sus tamaños\n"
    "  -h, --help        muestra esta ayuda\n"
    "\n"
    "Una plantilla con un error se rechaza diciendo su línea, y DIR queda como estaba.\n"
    "Sale con 0 si todo se ha escrito, 1 si la plantilla tiene un error o algo no se\n"
    "pudo escribir, y 2 si las opciones están mal.\n"
    "\n"
    "La plantilla del juego, de ejemplo: " ZK_STAFF_EXAMPLE
    "\n"
    "Todos sus datos y valores: " ZK_STAFF_REFERENCE
    "\n"
    "y «man zurbalikondera-studio».\n";

// An empty staff path means that --staff was not given; the other paths are optional, so being set
// is what counts for them.
struct Options {
    bool help = false;
    std::filesystem::path staff;
    std::optional<std::filesystem::path> out, web, webGame, sheet, screenshot, icons;
};

// A mistake in the options: the message says what is wrong.
struct OptionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Points into `options`, so the result is good only while that object lives. Null covers both an
// unknown flag and --staff, whose field is a plain path; parse tells the two apart.
std::optional<std::filesystem::path>* optionNamed(Options& options, std::string_view flag) {
    if (flag == "--out") return &options.out;
    if (flag == "--web") return &options.web;
    if (flag == "--web-game") return &options.webGame;
    if (flag == "--sheet") return &options.sheet;
    if (flag == "--screenshot") return &options.screenshot;
    if (flag == "--icons") return &options.icons;
    return nullptr;
}

// Takes "--flag value" and "--flag=value" alike, and a repeated option keeps its last value. The
// rules between options are checked after the loop, so their order on the command line does not
// matter.
Options parse(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        std::string_view flag = argv[i];
        if (flag == "-h" || flag == "--help") {
            // The loop goes on after --help, so an unknown option further along is still refused.
            options.help = true;
            continue;
        }
        std::optional<std::string_view> value;
        // Cuts at the first equals sign, so "--out=a=b" gives the flag "--out" and the value
        // "a=b". The value must be taken before the flag is shortened, as it is read from the
        // whole word.
        if (const std::size_t equals = flag.find('='); equals != std::string_view::npos)
            value = flag.substr(equals + 1), flag = flag.substr(0, equals);
        std::optional<std::filesystem::path>* target = optionNamed(options, flag);
        // Checked before the value, so that an unknown last word is reported as unknown and not as
        // lacking a value.
        if (!target && flag != "--staff")
            throw OptionError("no conozco la opción «" + std::string(flag) + "»");
        if (!value && i + 1 >= argc)
            throw OptionError("a «" + std::string(flag) + "» le falta su valor");
        // argv[++i] runs only when the value did not come with an equals sign; the check above has
        // made sure that there is a next word.
        const std::filesystem::path path(value ? *value : std::string_view(argv[++i]));
        if (target)
            *target = path;
        else
            options.staff = path;
    }
    // Help needs no other option, so it leaves before the checks on combinations.
    if (options.help) return options;
    // --icons is left out because the icons need no staff, and --web-game because it only says
    // where --web reads from.
    const bool drawsTheStaff = options.out || options.web || options.sheet || options.screenshot;
    if (drawsTheStaff && options.staff.empty())
        throw OptionError("--out, --web, --sheet y --screenshot necesitan --staff FICHERO");
    if (!drawsTheStaff && !options.staff.empty())
        throw OptionError("--staff necesita --out DIR, --web DIR, --sheet PNG o --screenshot PNG");
    if (options.webGame && !options.web) throw OptionError("--web-game necesita --web DIR");
    // No arguments at all end here. Past this point an empty staff path means that --icons was
    // given, which run relies on.
    if (!drawsTheStaff && !options.icons) throw OptionError("no hay nada que hacer");
    return options;
}

// The web game the package installs, where it lies from this program.
std::filesystem::path installedWebGame(const char* argv0) {
    // lexically_normal folds "." and ".." in the text of the path without looking at the disk, so
    // a missing folder shows only when it is read.
    return (zk::programFile(argv0).parent_path() / ZK_STUDIO_TO_WEB_GAME).lexically_normal();
}

// options.web must be set, as it is dereferenced unchecked; run calls this only then. The message
// comes after writeWebSite has returned, so a failure that throws never announces a site.
void writeWeb(const std::vector<zk::studio::DataFile>& data, const Options& options,
              const char* argv0) {
    using namespace zk::studio;
    const std::vector<DataFile> game =
        readWebGame(options.webGame ? *options.webGame : installedWebGame(argv0));
    writeWebSite(webSite(game, data), *options.web);
    std::cout << "La web del juego está en " << (*options.web / kSiteFolder).string()
              << " y el juego en un solo fichero, en " << (*options.web / kSingleFile).string()
              << "\n"
              << std::flush;
}

// Does the work in a fixed order: icons, staff, data directory, web site, report, pictures. The
// first exception stops the rest, but what was already written stays.
void run(const Options& options, const char* argv0) {
    using namespace zk::studio;
    if (options.icons) writeIcons(*options.icons);
    // Only the icons were asked for, and they are done.
    if (options.staff.empty()) return;
    std::vector<Character> characters;
    try {
        characters = loadStaffFile(options.staff);
    } catch (const StaffFileError& error) {
        // Puts the staff file's path before the reason. Other exceptions from the loading pass
        // through unchanged.
        throw std::runtime_error(options.staff.string() + ", " + error.what());
    }
    // Warnings do not stop the run or change its exit code.
    for (const std::string& warning : staffWarnings(characters))
        std::cerr << "aviso: " << warning << "\n";
    if (options.out || options.web) {
        // Built once and shared, so --out and --web get the same files when both are given.
        const std::vector<DataFile> data = gameData(characters);
        if (options.out) writeDataDirectory(data, *options.out);
        if (options.web) writeWeb(data, options, argv0);
        if (options.out) std::cout << characterReport(characters, kReportSeeds) << std::flush;
        // A failed stream stays failed, so this one test covers both the report and writeWeb's
        // message, which were flushed to make an error show by now. The files themselves are
        // already written.
        if (!std::cout)
            throw std::runtime_error("no puedo escribir el informe en la salida estándar");
    }
    if (options.sheet || options.screenshot) {
        // Drawn once for both outputs, and not at all when neither is asked for.
        const auto pictures = allPictures(characters);
        if (options.sheet) writeContactSheet(pictures, characters, *options.sheet);
        if (options.screenshot) writeMainScreenShot(pictures, *options.screenshot);
    }
}

}  // namespace

// Parsing and running have separate handlers because their exit codes differ: 2 for wrong options,
// with the usage text, and 1 for a failure while working.
int main(int argc, char** argv) {
    Options options;
    try {
        options = parse(argc, argv);
    } catch (const OptionError& error) {
        std::cerr << "zurbalikondera-studio: " << error.what() << "\n"
                  << kUsage << "(«zurbalikondera-studio --help» lo explica todo)\n";
        return 2;
    }
    if (options.help) {
        std::cout << kUsage << kHelp << std::flush;
        // Tested after the flush, so help that could not be written, to a full disk for example,
        // exits with 1.
        return std::cout ? 0 : 1;
    }
    try {
        run(options, argv[0]);
    } catch (const std::exception& error) {
        std::cerr << "zurbalikondera-studio: " << zk::studio::spanishMessage(error) << "\n";
        return 1;
    }
    return 0;
}
