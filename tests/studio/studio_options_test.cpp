// What the studio tells a teacher about itself: --help, the man page and the
// staff file's reference name every option, field and value it takes, and
// every message it prints is Spanish.
#include <gtest/gtest.h>

#include <regex>
#include <set>

#include "studio/staff_file.h"
#include "studio/staff_fixture.h"
#include "studio/web_site.h"
#include "support/command.h"
#include "support/rig.h"

namespace zk::studio {
namespace {

namespace fs = std::filesystem;
using zk::test::CommandRun;

// The single quotes keep the program's path one shell word even when it contains spaces.
const std::string kStudio = std::string("'") + ZK_STUDIO_EXE + "'";
// Both documents are read from the source tree, so the tests check the text as it is edited there,
// not an installed copy.
const fs::path kManPage = fs::path(ZK_SOURCE_DIR) / "packaging/zurbalikondera-studio.6.in";
const fs::path kReference = fs::path(ZK_SOURCE_DIR) / "docs/staff-file.md";

// Standard error is folded into `run.out`, so a test sees a message whichever stream it went to.
// The arguments reach the shell as they are: a caller must quote any path that may contain spaces.
CommandRun studio(const std::string& arguments) {
    return zk::test::runCommand(kStudio + " " + arguments + " 2>&1");
}

// The man page as it reads, its lines run together, so that a value
// broken over two lines is still found.
std::string manPageText() {
    // The `-P-cbou` flags go to groff's terminal driver and turn off colour escapes and
    // overstriking, which would otherwise put control characters inside the words searched for.
    const CommandRun run =
        zk::test::runCommand("groff -man -Tutf8 -P-cbou '" + kManPage.string() + "' 2>&1");
    EXPECT_EQ(run.status, 0) << run.out;
    return std::regex_replace(run.out, std::regex("[ \n]+"), " ");
}

// Gathers the distinct options named in a text. Being a set, it ignores order and repeats, so the
// help and the man page can be compared directly.
std::set<std::string> optionsIn(const std::string& text) {
    std::set<std::string> options;
    // Group 1 stops a match from starting inside a word or a longer run of dashes, and group 2 is
    // the option itself. The repeated part takes `--web-game` whole instead of stopping at
    // `--web`, and the final `\b` keeps `-h` from matching the start of a longer word.
    const std::regex option("(^|[^-a-z])(--[a-z]+(-[a-z]+)*|-h)\\b");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), option);
         it != std::sregex_iterator(); ++it)
        options.insert((*it)[2]);
    return options;
}

TEST(StudioOptions, HelpDescribesEveryOptionAndSucceeds) {
    for (const char* help : {"--help", "-h"}) {
        const CommandRun run = studio(help);
        EXPECT_EQ(run.status, 0) << help;
        // The usage line must be the very first output, so anything printed ahead of it on either
        // stream fails here.
        EXPECT_TRUE(run.out.starts_with("uso: zurbalikondera-studio --staff FICHERO")) << run.out;
        // This is an exact comparison: an option added to or dropped from the help must be changed
        // in this list as well.
        EXPECT_EQ(optionsIn(run.out),
                  (std::set<std::string>{"--staff", "--out", "--web", "--web-game", "--sheet",
                                         "--screenshot", "--icons", "--help", "-h", "--data"}))
            << run.out;
        for (const char* line : {"  --staff FICHERO   la plantilla", "  --out DIR         escribe",
                                 "  --web DIR         escribe", "  --web-game DIR    el juego web",
                                 "  --sheet PNG       escribe", "  --screenshot PNG  escribe",
                                 "  --icons DIR       escribe", "  -h, --help        muestra"})
            EXPECT_NE(run.out.find(line), std::string::npos) << line;
        // Only the tail of the example's path is checked, since the directory in front of it may
        // differ.
        EXPECT_NE(run.out.find("/examples/plantilla.txt"), std::string::npos) << run.out;
    }
}

// The man page names every option --help names (the game's --data too),
// and none the studio does not take.
TEST(StudioOptions, TheManPageHasEveryOptionAndNoOther) {
    const std::set<std::string> help = optionsIn(studio("--help").out);
    const std::set<std::string> man = optionsIn(manPageText());
    EXPECT_EQ(man, help);
}

// Usage mistakes end with status 2, while the file failures tested further down end with 1.
// `--out=dir` also covers the form with an equals sign: it must be recognised as `--out` and then
// refused for want of `--staff`.
TEST(StudioOptions, WrongOptionsAreToldInSpanishWithStatus2) {
    const struct {
        std::string arguments, message;
    } cases[] = {
        {"", "no hay nada que hacer"},
        {"--frobnicate x", "no conozco la opción «--frobnicate»"},
        {"--staff", "a «--staff» le falta su valor"},
        {"--staff plantilla.txt",
         "--staff necesita --out DIR, --web DIR, --sheet PNG o --screenshot PNG"},
        {"--out=dir", "--out, --web, --sheet y --screenshot necesitan --staff FICHERO"},
        {"--web dir", "--out, --web, --sheet y --screenshot necesitan --staff FICHERO"},
        {"--staff plantilla.txt --out dir --web-game juego", "--web-game necesita --web DIR"},
    };
    for (const auto& c : cases) {
        const CommandRun run = studio(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        // The line break and `uso: ` after the message pin it whole: extra words at its end would
        // fail, and the usage must follow at once.
        EXPECT_TRUE(run.out.starts_with("zurbalikondera-studio: " + c.message + "\nuso: "))
            << run.out;
    }
}

// Every field, every way of writing it, every value and its other
// spellings: in the man page and in the reference.
TEST(StudioOptions, TheManPageAndTheReferenceNameEveryFieldAndValue) {
    const std::string man = manPageText();
    const std::string reference = zk::test::readText(kReference);
    // The words come from the studio's own table, so a field or value added there must be
    // documented in both places before this passes.
    for (const StaffFieldWords& field : staffFileFields()) {
        std::vector<std::string_view> words{field.key};
        words.insert(words.end(), field.keyAliases.begin(), field.keyAliases.end());
        words.insert(words.end(), field.values.begin(), field.values.end());
        words.insert(words.end(), field.valueAliases.begin(), field.valueAliases.end());
        for (const std::string_view word : words) {
            EXPECT_NE(man.find(std::string(word)), std::string::npos)
                << field.key << ": " << word << " not in the man page";
            // The reference must have the word alone between backticks, as in `sexo`, which is
            // stricter than the man page's plain substring search.
            EXPECT_NE(reference.find("`" + std::string(word) + "`"), std::string::npos)
                << field.key << ": " << word << " not in the reference";
        }
    }
    // These three are listed by hand and checked by name only. Just the opening backtick is
    // required, so the reference may follow the name with more text inside the same code span.
    for (const char* free : {"frase", "foto", "encuadre"}) {
        EXPECT_NE(man.find(free), std::string::npos) << free;
        EXPECT_NE(reference.find(std::string("`") + free), std::string::npos) << free;
    }
}

// What the system refuses is said in Spanish too, naming the file.
TEST(StudioOptions, FilesThatCannotBeReadOrWrittenAreToldInSpanish) {
    const zk::test::TempDataDir scratch;
    // A full, well-formed staff, so that the cases using it fail on the path they test and not on
    // the staff's contents.
    scratch.write("plantilla.txt", test::staffText(test::staffLines()));
    // A plain file placed where the cases ask for a directory. The space in its name also tests
    // the quoting.
    scratch.write("un fichero", "no soy un directorio");
    // A web game with the real page and service worker.
    for (const char* name : kWebGameFiles) {
        const fs::path page = fs::path(ZK_SOURCE_DIR) / "web/site" / name;
        // Names absent from `web/site` get a dummy `x`, so every file in the list exists and the
        // last case gets past the game to the bad `--web` directory.
        scratch.write(std::string("juego/") + name,
                      fs::exists(page) ? zk::test::readText(page) : "x");
    }
    // `staff` carries its own quotes, but `dir` does not, because `dir` is also spliced into the
    // expected messages and into longer quoted paths.
    const std::string staff = "'" + (scratch.path() / "plantilla.txt").string() + "'";
    const std::string dir = scratch.path().string();
    // Some messages name a different path from the one given: `un fichero/out` is blamed on `un
    // fichero`, and a missing game directory on its `zurbalikondera.js`. The `--icons` case stops
    // at the path and leaves the reason unchecked.
    const struct {
        std::string arguments, message;
    } cases[] = {
        {"--staff '" + dir + "/no hay tal.txt' --out '" + dir + "/out'",
         "no puedo leer " + dir + "/no hay tal.txt: no existe ese fichero o directorio"},
        {"--staff '" + dir + "' --out '" + dir + "/out'",
         dir + " es un directorio, no una plantilla"},
        {"--staff " + staff + " --out '" + dir + "/un fichero/out'",
         "no puedo escribir en " + dir + "/un fichero: una parte del camino no es un directorio"},
        {"--staff " + staff + " --out '" + dir + "/un fichero'",
         dir + "/un fichero existe y no es un directorio"},
        {"--staff " + staff + " --sheet '" + dir + "/no hay tal/caras.png'",
         "no puedo escribir " + dir + "/no hay tal/caras.png: no existe ese fichero o directorio"},
        {"--icons '" + dir + "/un fichero/iconos'",
         "no puedo escribir en " + dir + "/un fichero/iconos"},
        {"--staff " + staff + " --web '" + dir + "/web' --web-game '" + dir + "/no hay tal'",
         "no puedo leer el juego web: " + dir +
             "/no hay tal/zurbalikondera.js: no existe ese fichero o directorio"},
        {"--staff " + staff + " --web '" + dir + "/un fichero' --web-game '" + dir + "/juego'",
         dir + "/un fichero existe y no es un directorio"},
    };
    for (const auto& c : cases) {
        const CommandRun run = studio(c.arguments);
        EXPECT_EQ(run.status, 1) << c.arguments;
        // The message may appear anywhere in the output here, so progress lines printed before the
        // failure do no harm.
        EXPECT_NE(run.out.find("zurbalikondera-studio: " + c.message), std::string::npos)
            << run.out;
        // Fragments of the system's English error texts. The search is case-sensitive and covers
        // printed paths too, so scratch file names must not contain any of them.
        for (const char* english : {"cannot", "error", "No such", "Not a"})
            EXPECT_EQ(run.out.find(english), std::string::npos) << run.out;
    }
}

}  // namespace
}  // namespace zk::studio
