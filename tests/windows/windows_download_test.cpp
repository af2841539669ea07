// The Windows download as a player gets it: the installer run silently on a
// computer that never had the game installs it for the user, with a
// Start-menu entry that plays it and an "Apps" entry, and its uninstaller
// takes all of that away again; the zip, unpacked, plays as it is.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/command.h"
#include "support/rig.h"
#include "support/script_pieces.h"
#include "windows/wine.h"

namespace zk::test {
namespace {

namespace fs = std::filesystem;

// The stem shared by the installer, the zip and the top folder inside the zip, so a new version
// number has to change all three together.
const std::string kDownload = "zurbalikondera-1.0-win64";

// A face picked and a question asked: the start, a panel, the board.
std::string aShortGame() {
    return piece("start_computer") + piece("auto_answers") +
           piece("choose", {{"PICK", portrait(5)}}) +
           piece("ask", {{"QUESTION", buttonMiddle(15)}}) + "wait 1\n";
}

// Plays `script` with the native program and returns its trace, the yardstick for the Windows
// runs. The `cd` is what lets the command name script.txt and trace.txt without a path.
std::string nativeTrace(const fs::path& dir, const std::string& script) {
    fs::create_directories(dir);
    std::ofstream(dir / "script.txt") << script;
    const std::string command = "cd " + quoted(dir.string()) + " && " + quoted(ZK_GAME_EXE) +
                                " --headless --script script.txt --trace trace.txt --data " +
                                quoted(gameDataDir().string());
    // EXPECT rather than ASSERT: a fatal assertion returns without a value, which does not compile
    // in a function returning a string.
    EXPECT_EQ(runCommand(command).status, 0) << command;
    return readText(dir / "trace.txt");
}

// Every file of the game's data directory, the same bytes, under `data`.
void expectTheGamesData(const fs::path& data) {
    int files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(gameDataDir())) {
        if (!entry.is_regular_file()) continue;
        ++files;
        // The path below the data directory is kept, so a file at sub/a in the game's data is
        // looked for at data/sub/a.
        const fs::path copy = data / fs::relative(entry.path(), gameDataDir());
        // The existence test comes first so that a missing copy is never read, and comparing
        // inside EXPECT_TRUE keeps file contents out of the failure message.
        EXPECT_TRUE(fs::exists(copy) && readText(copy) == readText(entry.path())) << copy;
    }
    // Without this count, an empty data directory would let the loop pass having compared nothing.
    EXPECT_GT(files, 10);
}

void expectTheProgramsAndLicences(const fs::path& folder) {
    for (const char* file : {"zurbalikondera.exe", "zurbalikondera-studio.exe", "LICENSE.txt",
                             "OFL-1.1-Terminus.txt", "README.txt"})
        EXPECT_TRUE(fs::is_regular_file(folder / file)) << folder / file;
    EXPECT_NE(readText(folder / "OFL-1.1-Terminus.txt").find("SIL OPEN FONT LICENSE"),
              std::string::npos);
    expectTheGamesData(folder / "data");
}

class WindowsDownload : public UnderWine<> {
protected:
    void SetUp() override {
        UnderWine::SetUp();
        // A skip in the base SetUp only returns from that function, so it has to be looked for
        // here before going on.
        if (IsSkipped()) return;
        for (const fs::path& file : {setup, zip})
            if (!fs::exists(file)) GTEST_SKIP() << "no " << file << " (make windows)";
    }

    // Runs `command` (underWine's) and waits for all it started to end.
    void runToTheEnd(const std::string& command, const fs::path& prefix) {
        // A failed status is recorded but does not stop the wait, so the caller's next look at the
        // disk still comes after it.
        EXPECT_EQ(runCommand(command).status, 0) << command;
        waitForWine(prefix);
    }

    const fs::path setup = windowsBuild() / (kDownload + "-setup.exe");
    const fs::path zip = windowsBuild() / (kDownload + ".zip");
    // GoogleTest builds a new fixture object for each test, so the two tests never share this
    // folder.
    TempDataDir scratch;
};

// The steps build on each other in one prefix: install, look at the files and the registry, play
// through the shortcut, uninstall, then look for the same paths and registry key again.
TEST_F(WindowsDownload, TheInstallerInstallsAShortcutThatPlaysAndTheUninstallerRemovesAll) {
    const FreshWinePrefix wine;
    // Ties every command of this test to the fresh prefix, so that the installer, the shortcut and
    // the uninstaller all see the same user folder and registry.
    const auto underThisWine = [&](const std::string& program, const std::string& arguments) {
        return underWine(scratch.path(), program, arguments, wine.environment(), wine.prefix());
    };
    runToTheEnd(underThisWine(setup.string(), "/S"), wine.prefix());

    const fs::path user = wine.userFolder();
    const fs::path installed = user / "AppData/Local/Programs/Zurbalikondera";
    const fs::path menu =
        user / "AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Zurbalikondera";
    expectTheProgramsAndLicences(installed);
    EXPECT_TRUE(fs::is_regular_file(installed / "uninstall.exe"));
    const fs::path shortcut = menu / "Zurbalikondera.lnk";
    // Fatal, unlike the checks around it, because the shortcut is launched further down.
    ASSERT_TRUE(fs::is_regular_file(shortcut)) << shortcut;
    EXPECT_TRUE(fs::is_regular_file(menu / "Uninstall Zurbalikondera.lnk"));
    const std::string registry = readText(wine.prefix() / "user.reg");
    // user.reg doubles the backslashes in its key names and C++ escapes each one again, hence four
    // here for one in the real key.
    const std::string appsEntry =
        "[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Zurbalikondera]";
    const std::size_t entry = registry.find(appsEntry);
    ASSERT_NE(entry, std::string::npos) << "no Apps entry";
    // Cuts out this key's section alone, up to the blank line that ends it: a header at 100 and a
    // blank line at 400 give 300 characters. With no blank line the count is huge and substr stops
    // at the end of the text.
    const std::string entryText = registry.substr(entry, registry.find("\n\n", entry) - entry);
    EXPECT_NE(entryText.find("\"DisplayVersion\"=\"1.0\""), std::string::npos) << entryText;
    // The text sought is uninstall.exe\" /S": the path's closing quote is escaped inside the
    // value, and the last quote ends the value.
    EXPECT_NE(entryText.find("uninstall.exe\\\" /S\""), std::string::npos) << entryText;

    // The shortcut starts the game in its folder, which finds its data there.
    const std::string script = aShortGame();
    std::ofstream(scratch.path() / "script.txt") << script;
    const fs::path trace = scratch.path() / "trace.txt";
    // `/unix` lets Wine's start take the shortcut by its Unix path, and `/wait` holds until the
    // program ends. Script and trace go as full Windows paths, since the shortcut sets the working
    // folder and bare names would be looked for there.
    runToTheEnd(underThisWine("start", "/wait /unix " + quoted(shortcut.string()) +
                                           " --headless --script " +
                                           quoted(windowsPath(scratch.path() / "script.txt")) +
                                           " --trace " + quoted(windowsPath(trace))),
                wine.prefix());
    EXPECT_EQ(readText(trace), nativeTrace(scratch.path() / "native", script));

    runToTheEnd(underThisWine((installed / "uninstall.exe").string(), "/S"), wine.prefix());
    EXPECT_FALSE(fs::exists(installed)) << "left behind: " << installed;
    EXPECT_FALSE(fs::exists(menu)) << "left behind: " << menu;
    // Read afresh from disk, as the copy taken above predates the uninstaller.
    EXPECT_EQ(readText(wine.prefix() / "user.reg").find(appsEntry), std::string::npos)
        << "the Apps entry stayed";
}

TEST_F(WindowsDownload, TheZipUnpackedPlaysAsItIs) {
    const fs::path unpacked = scratch.path() / "unpacked";
    fs::create_directories(unpacked);
    ASSERT_EQ(runCommand("cd " + quoted(unpacked.string()) + " && cmake -E tar xf " +
                         quoted(zip.string()))
                  .status,
              0);
    const fs::path folder = unpacked / kDownload;
    expectTheProgramsAndLicences(folder);

    const std::string script = aShortGame();
    const fs::path run = scratch.path() / "run";
    fs::create_directories(run);
    std::ofstream(run / "script.txt") << script;
    // No --data is given and the run folder is not the unpacked one, so a matching trace means the
    // program found its data without being told where.
    const std::string command = underWine(run, (folder / "zurbalikondera.exe").string(),
                                          "--headless --script script.txt --trace trace.txt");
    EXPECT_EQ(runCommand(command).status, 0) << command;
    EXPECT_EQ(readText(run / "trace.txt"), nativeTrace(scratch.path() / "native", script));
}

}  // namespace
}  // namespace zk::test
