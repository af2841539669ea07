// zurbalikondera-studio run as a school runs it: a staff file in, a data
// directory out, and nothing touched when the file is refused.
#include <gtest/gtest.h>

#include <map>

#include "machine/cp850.h"
#include "studio/data_directory.h"
#include "studio/staff_fixture.h"
#include "support/command.h"
#include "support/layout.h"
#include "support/png_reader.h"
#include "support/rig.h"

namespace zk::studio {
namespace {

namespace fs = std::filesystem;
using zk::test::click;
using zk::test::Layout;
using zk::test::readText;

using zk::test::CommandRun;

// Standard output and error together.
CommandRun runCommand(const std::string& command) {
    return zk::test::runCommand(command + " 2>&1");
}

// Every file under a directory with its bytes; folders end in a slash,
// anything else is marked.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        const std::string name = entry.path().lexically_relative(dir).string();
        if (entry.is_symlink())
            files[name] = "-> " + fs::read_symlink(entry.path()).string();
        else if (entry.is_directory())
            files[name + "/"] = "";
        else
            files[name] = entry.is_regular_file() ? readText(entry.path()) : "(special)";
    }
    return files;
}

// The names a run added, removed or changed, for a short report.
std::vector<std::string> changedNames(const std::map<std::string, std::string>& before,
                                      const std::map<std::string, std::string>& after) {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : before)
        if (!after.contains(name) || after.at(name) != bytes) names.push_back(name);
    for (const auto& [name, bytes] : after)
        if (!before.contains(name)) names.push_back(name);
    return names;
}

// The studio from a shell in `dir`, on a staff file and into an --out as
// given there, behind `wrapper` (a program that runs it).
CommandRun studioIn(const fs::path& dir, const std::string& staff, const std::string& out,
                    const std::string& wrapper = "") {
    return runCommand("cd '" + dir.string() + "' && " + wrapper + " '" + ZK_STUDIO_EXE +
                      "' --staff '" + staff + "' --out '" + out + "'");
}

class StaffCommand : public testing::Test {
protected:
    // Runs the studio on a staff file of these lines into scratch/out.
    CommandRun studio(const std::vector<std::string>& lines, const std::string& wrapper = "") {
        scratch.write("plantilla.txt", test::staffText(lines));
        return studioIn(scratch.path(), "plantilla.txt", "out", wrapper);
    }
    fs::path out() const { return scratch.path() / "out"; }

    // Everything in scratch but the staff file and out: what a run left.
    std::vector<std::string> leftovers() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(scratch.path()))
            if (entry.path() != out() && entry.path().filename() != "plantilla.txt")
                names.push_back(entry.path().filename().string());
        return names;
    }

    zk::test::TempDataDir scratch;
};

TEST_F(StaffCommand, MakesACompleteDataDirectory) {
    const CommandRun run = studio(test::staffLines());
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("El ordenador en el nivel 6, con 28 secretos y 100 semillas: "),
              std::string::npos)
        << run.out;
    const auto made = snapshot(out()), ours = snapshot(zk::test::gameDataDir());
    ASSERT_EQ(made.size(), ours.size());
    for (const auto& [name, bytes] : ours) EXPECT_TRUE(made.contains(name)) << name;
    // The tunes, the song and the rectangles as in the default set.
    for (const char* same : {"PRESEN.SND", "BRAVO.SND", "FALLO.SND", "ADIOS.SND", "ADIOS.KAR",
                             "corboton.dat", "corcdlg.dat"})
        EXPECT_EQ(made.at(same), ours.at(same)) << same;
    EXPECT_NE(made.at("GENTE.DAT"), ours.at("GENTE.DAT"));
    EXPECT_TRUE(made.at("GENTE.DAT").starts_with("Profe A,M,N,N,N,N,N,N,N,N,S,N,M\r\n"));
    EXPECT_TRUE(leftovers().empty());
}

// A poor game is warned about, and made all the same.
TEST_F(StaffCommand, WarnsAboutTwinsAndGoesOn) {
    std::vector<std::string> lines = test::staffLines();
    const std::vector<std::string> twin = test::staffPerson(4);
    std::copy(twin.begin() + 1, twin.end(), lines.begin() + 2 + 16 * 20);  // Profe U as Profe E
    const CommandRun run = studio(lines);
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("aviso: Profe E y Profe U responden igual a las 21 preguntas"),
              std::string::npos)
        << run.out;
    EXPECT_NE(run.out.find("Ninguna pregunta distingue a 5 (Profe E) de 21 (Profe U)"),
              std::string::npos);
    EXPECT_TRUE(fs::exists(out() / "GENTE.DAT"));
}

TEST_F(StaffCommand, AFailedRunLeavesTheDirectoryAsItWas) {
    ASSERT_EQ(studio(test::staffLines()).status, 0);
    const auto before = snapshot(out());
    std::vector<std::string> lines = test::staffLines();
    lines[5] = "gafas = quizá";  // Profe A's glasses, line 6
    const CommandRun run = studio(lines);
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("plantilla.txt, línea 6: «gafas = quizá» no vale"), std::string::npos)
        << run.out;
    EXPECT_EQ(snapshot(out()), before);
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(StaffCommand, AFailedRunMakesNoDirectory) {
    std::vector<std::string> lines = test::staffLines();
    lines.resize(lines.size() - 16);
    EXPECT_EQ(studio(lines).status, 1);
    EXPECT_FALSE(fs::exists(out()));
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(StaffCommand, MakesTheFoldersOnTheWay) {
    scratch.write("plantilla.txt", test::staffText(test::staffLines()));
    const fs::path deep = scratch.path() / "colegio" / "datos";
    EXPECT_EQ(
        runCommand(std::string("'") + ZK_STUDIO_EXE + "' --staff '" +
                   (scratch.path() / "plantilla.txt").string() + "' --out '" + deep.string() + "'")
            .status,
        0);
    EXPECT_TRUE(fs::exists(deep / "IMAGENES/pro1_1.GGP"));
    EXPECT_EQ(std::distance(fs::directory_iterator(deep.parent_path()), fs::directory_iterator()),
              1);
}

// What an earlier run wrote, changed or missing since, is written again.
TEST_F(StaffCommand, ReplacesWhatAnEarlierRunWrote) {
    ASSERT_EQ(studio(test::staffLines()).status, 0);
    const auto fresh = snapshot(out());
    scratch.write("out/GENTE.DAT", "old");
    fs::remove(out() / "IMAGENES/pro28_1.GGP");
    const CommandRun run = studio(test::staffLines());
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(changedNames(fresh, snapshot(out())), std::vector<std::string>{});
    EXPECT_TRUE(leftovers().empty());
}

// Whatever --out holds that the studio does not write is someone's own: the
// run is refused, naming it, and the directory stays as it was.
TEST_F(StaffCommand, RefusesADirectoryHoldingWhatItDoesNotWrite) {
    struct Case {
        const char* what;
        bool madeBefore;  // by an earlier run
        std::vector<std::string> files;
        std::string named;
    };
    const std::vector<Case> cases{
        {"homework, no data directory", false, {"deberes.txt"}, "deberes.txt"},
        {"a teacher's notes", true, {"notas.txt"}, "notas.txt"},
        {"a picture the studio does not draw", true, {"IMAGENES/viejo.GGP"}, "IMAGENES/viejo.GGP"},
        {"a folder of copies", true, {"copias/GENTE.DAT"}, "copias"},
        {"a folder where a file goes", false, {"GENTE.DAT/x"}, "GENTE.DAT"},
        {"a file where a folder goes", false, {"IMAGENES"}, "IMAGENES"},
        {"several, the first named", true, {"z.txt", "a.txt"}, "a.txt» y 1 más"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(out());
        if (c.madeBefore) {
            ASSERT_EQ(studio(test::staffLines()).status, 0);
        }
        for (const std::string& file : c.files) scratch.write("out/" + file, "mine");
        const auto before = snapshot(out());
        const CommandRun run = studio(test::staffLines());
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.out.find("no sustituyo "), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("out: guarda «" + c.named), std::string::npos) << run.out;
        EXPECT_EQ(changedNames(before, snapshot(out())), std::vector<std::string>{});
        EXPECT_TRUE(leftovers().empty());
    }
}

// A link where the studio writes a file is not its file: neither the link
// nor what it points to is touched.
TEST_F(StaffCommand, RefusesALinkInThePlaceOfItsFile) {
    ASSERT_EQ(studio(test::staffLines()).status, 0);
    scratch.write("mine.txt", "mine");
    fs::remove(out() / "GENTE.DAT");
    fs::create_symlink("../mine.txt", out() / "GENTE.DAT");
    const auto before = snapshot(out());
    const CommandRun run = studio(test::staffLines());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("guarda «GENTE.DAT»"), std::string::npos) << run.out;
    EXPECT_EQ(changedNames(before, snapshot(out())), std::vector<std::string>{});
    EXPECT_EQ(readText(scratch.path() / "mine.txt"), "mine");
}

// The teacher keeps the staff file in the data directory and runs the
// studio there: the staff file is named and kept.
TEST_F(StaffCommand, RefusesTheDirectoryThatHoldsTheStaffFile) {
    ASSERT_EQ(studio(test::staffLines()).status, 0);
    fs::rename(scratch.path() / "plantilla.txt", out() / "plantilla.txt");
    const auto before = snapshot(out());
    const CommandRun run = studioIn(out(), "plantilla.txt", ".");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("out: guarda «plantilla.txt»,"), std::string::npos) << run.out;
    EXPECT_EQ(changedNames(before, snapshot(out())), std::vector<std::string>{});
    EXPECT_TRUE(leftovers().empty());
}

// A file that cannot be written half-way through: the old directory stays
// whole and the new one is gone.
TEST_F(StaffCommand, AWriteThatFailsHalfWayLeavesTheOldDirectory) {
    scratch.write("out/GENTE.DAT", "old");
    const std::vector<DataFile> files{{"GENTE.DAT", {'n', 'e', 'w'}},
                                      {"IMAGENES/pro1_1.GGP", {1, 2, 3}},
                                      {"NO SUCH FOLDER/x.dat", {4}}};
    EXPECT_THROW(writeDataDirectory(files, out()), std::runtime_error);
    EXPECT_EQ(snapshot(out()), (std::map<std::string, std::string>{{"GENTE.DAT", "old"}}));
    EXPECT_TRUE(leftovers().empty());
    writeDataDirectory({files.begin(), files.begin() + 2}, out());
    EXPECT_EQ(readText(out() / "GENTE.DAT"), "new");
    EXPECT_TRUE(leftovers().empty());
}

// Every write and close checked: the last bytes of a file leave the stream
// only when it is closed, where a full disk shows.
TEST(WholeFile, AFailedWriteOrCloseNamesTheFileAndTheReason) {
    const zk::test::TempDataDir scratch;
    struct Case {
        fs::path file;
        std::size_t size;
        std::string reason;
    };
    const std::vector<Case> cases{
        {"/dev/full", 3, "no queda sitio en el disco"},
        {"/dev/full", 100000, "no queda sitio en el disco"},
        {scratch.path(), 3, "es un directorio"},
        {scratch.path() / "no such folder/x.dat", 3, "no existe ese fichero o directorio"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string() + ", " + std::to_string(c.size) + " bytes");
        try {
            writeWholeFile(c.file, std::vector<std::uint8_t>(c.size, 'x'));
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_EQ(std::string(error.what()),
                      "no puedo escribir " + c.file.string() + ": " + c.reason);
        }
    }
}

// The disk is full for one small file's only write, the third of the run:
// the run fails and the old directory stays whole.
// The sanitizers' runtime makes writes of its own (to probe memory), which
// an injected failure of the third write would hit instead of the studio's.
#if defined(__SANITIZE_ADDRESS__)
#define ZK_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZK_SANITIZED 1
#endif
#endif

TEST_F(StaffCommand, ADiskFullForOneFileLeavesTheOldDirectory) {
#ifdef ZK_SANITIZED
    GTEST_SKIP() << "the sanitizers' own writes would take the injected failure";
#endif
    if (runCommand("strace -o /dev/null true").status != 0)
        GTEST_SKIP() << "strace cannot run here";
    ASSERT_EQ(studio(test::staffLines()).status, 0);
    scratch.write("out/GENTE.DAT", "old");
    const auto before = snapshot(out());
    const CommandRun run =
        studio(test::staffLines(),
               "strace -o /dev/null -e trace=write -e inject=write:error=ENOSPC:when=3");
    EXPECT_EQ(run.status, 1) << run.out;
    EXPECT_NE(run.out.find("no puedo escribir "), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(": no queda sitio en el disco"), std::string::npos) << run.out;
    EXPECT_EQ(changedNames(before, snapshot(out())), std::vector<std::string>{});
    EXPECT_TRUE(leftovers().empty());
}

// The contact sheet shows the faces of the file given, nothing else made.
TEST_F(StaffCommand, DrawsTheContactSheetOfTheNewSet) {
    scratch.write("plantilla.txt", test::staffText(test::staffLines()));
    const auto sheetOf = [&](const fs::path& staff, const std::string& png) {
        return runCommand(std::string("'") + ZK_STUDIO_EXE + "' --staff '" + staff.string() +
                          "' --sheet '" + (scratch.path() / png).string() + "'")
            .status;
    };
    ASSERT_EQ(sheetOf(scratch.path() / "plantilla.txt", "new.png"), 0);
    ASSERT_EQ(sheetOf(fs::path(ZK_SOURCE_DIR) / "data/plantilla.txt", "ours.png"), 0);
    const zk::test::RgbPicture fresh = zk::test::readPng(scratch.path() / "new.png");
    const zk::test::RgbPicture ours = zk::test::readPng(scratch.path() / "ours.png");
    EXPECT_EQ(fresh.width, ours.width);
    EXPECT_EQ(fresh.height, ours.height);
    EXPECT_NE(fresh.rgb, ours.rgb);
    EXPECT_FALSE(fs::exists(out()));
}

// ---- The game on a school's own staff ----

// The game plays the data directory headless: the player begins, picks
// character 5, and then does what `then` says. The trace comes back.
std::string playOn(const fs::path& data, const std::string& then) {
    const Layout layout(data);
    const std::string script = "until \"BIENVENIDOS A ¿ZURBALIKONDERA? 1.0\" 10\nwait 10\n" +
                               click(layout.startOption(40)) + click(layout.startOption(44)) +
                               "until \"...ELIGE TU PERSONAJE...\" 30\n" +
                               click(Layout::portrait(5)) + "until \"...TE TOCA A TI...\" 10\n" +
                               then;
    const zk::test::ProgramRun run =
        zk::test::playProgram(script, data.parent_path(), "--data '" + data.string() + "'");
    EXPECT_EQ(run.status, 0) << run.errors;
    return run.trace;
}

// A staff file of other names and attributes: the game asks about them and
// answers what the file says.
TEST_F(StaffCommand, TheGamePlaysTheNewStaffAndAnswersWhatTheFileSays) {
    ASSERT_EQ(studio(test::staffLines()).status, 0);
    // Guessing character 1 makes the verdict name the computer's secret.
    const std::string probe = playOn(out(), click(Layout(out()).button(137)) +
                                                "until \"...INDICA CUAL ES MI PERSONAJE...\" 10\n" +
                                                click(Layout::portrait(1)) + "wait 5\n");
    int secret = probe.find("¡ BRAVO !") != std::string::npos ? 0 : -1;
    for (int p = 0; p < 28; ++p)
        if (probe.find("¡ OOHH ! ¡ HAS FALLADO ! ERA " + test::staffName(p) + "\"") !=
            std::string::npos)
            secret = p;
    ASSERT_GE(secret, 0) << probe;

    // Question 10, "¿ LLEVA GAFAS ?", on button 124.
    const std::string asked = playOn(out(), click(Layout(out()).button(124)) + "wait 2.5\n");
    const std::vector<std::string> person = test::staffPerson(secret);
    const bool glasses = person[4] == "gafas = sí";
    const std::size_t question = asked.find("\"¿ LLEVA GAFAS ?\"");
    ASSERT_NE(question, std::string::npos) << asked;
    const std::size_t yes = asked.find("\"¡ SI !\"", question), no = asked.find("\"NO\"", question);
    EXPECT_EQ(yes != std::string::npos, glasses) << asked.substr(question);
    EXPECT_EQ(no != std::string::npos, !glasses) << asked.substr(question);
}

}  // namespace
}  // namespace zk::studio
