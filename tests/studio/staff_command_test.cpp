// zurbalikondera-studio run as a school runs it: a staff file in, a data
// directory out, and nothing touched when the file is refused.
#include <gtest/gtest.h>

#include <map>

#include "platform/cp850.h"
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

// Every file under a directory with its bytes.
std::map<std::string, std::string> snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), dir).string()] = readText(entry.path());
    return files;
}

class StaffCommand : public testing::Test {
protected:
    // Runs the studio on a staff file of these lines into scratch/out.
    CommandRun studio(const std::vector<std::string>& lines) {
        scratch.write("plantilla.txt", test::staffText(lines));
        return runCommand(std::string("'") + ZK_STUDIO_EXE + "' --staff '" +
                          (scratch.path() / "plantilla.txt").string() + "' --out '" +
                          out().string() + "'");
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
    EXPECT_NE(run.out.find("Level 6 considered pick, 28 secrets x 100 seeds: average "),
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
    EXPECT_NE(run.out.find("No question tells 5 (Profe E) from 21 (Profe U)"), std::string::npos);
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

TEST_F(StaffCommand, ReplacesAnOldDataDirectoryWhole) {
    ASSERT_EQ(studio(test::staffLines()).status, 0);
    scratch.write("out/IMAGENES/viejo.GGP", "left from before");
    ASSERT_EQ(studio(test::staffLines()).status, 0);
    EXPECT_FALSE(fs::exists(out() / "IMAGENES/viejo.GGP"));
    EXPECT_TRUE(fs::exists(out() / "IMAGENES/pro28_1.GGP"));
    EXPECT_TRUE(leftovers().empty());
}

// --out names a directory of someone's own: it is never emptied.
TEST_F(StaffCommand, RefusesToReplaceADirectoryThatIsNoDataDirectory) {
    scratch.write("out/deberes.txt", "mine");
    const CommandRun run = studio(test::staffLines());
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("is not a data directory (it holds no GENTE.DAT)"), std::string::npos)
        << run.out;
    EXPECT_EQ(snapshot(out()), (std::map<std::string, std::string>{{"deberes.txt", "mine"}}));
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
