// Where the program finds the game's data, and what it says when it cannot.
#include "data_lookup.h"

#include <gtest/gtest.h>

#include "support/rig.h"

namespace {

namespace fs = std::filesystem;

TEST(DataLookup, PlacesComeInTheirOrder) {
    const fs::path exe = "/opt/zk/games/zurbalikondera";
    // lexically_normal folds any ".." by text alone, so /opt/zk/games need not exist.
    const fs::path installed = (fs::path("/opt/zk/games") / ZK_BIN_TO_DATA).lexically_normal();
    struct Case {
        std::optional<fs::path> option;
        const char* environment;
        std::vector<std::string> expected;  // directory (why) for each place
    };
    // The option stands alone even when the variable is set, and a variable with a value stands
    // alone in its turn. An empty variable counts as unset, just like null, and leaves the two
    // places worked out from the binary.
    const Case cases[] = {
        {fs::path("/d"), "/e", {"/d (--data)"}},
        {std::nullopt, "/e", {"/e (ZURBALIKONDERA_DATA)"}},
        {std::nullopt,
         "",
         {installed.string() + " (installed)", "/opt/zk/games/data (build tree)"}},
        {std::nullopt,
         nullptr,
         {installed.string() + " (installed)", "/opt/zk/games/data (build tree)"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (const zk::DataPlace& place : zk::dataPlaces(c.option, c.environment, exe))
            got.push_back(place.directory.string() + " (" + place.why + ")");
        EXPECT_EQ(got, c.expected);
    }
}

TEST(DataLookup, TheInstalledPlaceIsRelativeToTheBinary) {
    const fs::path relative = ZK_BIN_TO_DATA;
    // Joined to a directory, an absolute path would replace it, and the installed place would no
    // longer follow the binary.
    EXPECT_TRUE(relative.is_relative()) << relative;
    EXPECT_EQ(relative.filename(), "zurbalikondera");
}

// Else the first directory: the game then names the file it lacks.
TEST(DataLookup, TheFirstPlaceHoldingTheDataWins) {
    zk::test::TempDataDir root;
    root.write("empty/readme", "not the data");
    root.write("lower/gente.dat", "x");
    root.write("upper/GENTE.DAT", "x");
    root.write("folder/GENTE.DAT/inside", "a directory, not the file");
    const auto at = [&](const char* name) { return root.path() / name; };
    struct Case {
        std::vector<const char*> places;
        const char* found;  // null: none
    };
    // When no place holds the data, the first one that is a directory still counts as found:
    // "folder" comes back ahead of "empty", though its GENTE.DAT is itself a directory. A missing
    // path or a plain file such as empty/readme is passed over.
    const Case cases[] = {
        {{"upper", "lower"}, "upper"},
        {{"missing", "empty", "lower"}, "lower"},
        {{"folder", "upper"}, "upper"},
        {{"missing", "empty", "folder"}, "empty"},
        {{"missing", "folder", "empty"}, "folder"},
        {{"missing", "empty/readme"}, nullptr},
        // Named with a slash at the end: the same directories.
        {{"upper/"}, "upper/"},
        {{"missing/", "empty/", "lower//"}, "lower//"},
        {{"missing/", "empty/."}, "empty/."},
        {{"missing/", "empty/readme/"}, nullptr},
        {{}, nullptr},
    };
    for (const Case& c : cases) {
        std::vector<zk::DataPlace> places;
        for (const char* name : c.places) places.push_back({at(name), "test"});
        const zk::DataSearch data = zk::findDataDirectory(places);
        EXPECT_EQ(data.found, c.found != nullptr);
        if (c.found) {
            // Paths compare by their parts, so "upper/" does not equal "upper": the place must
            // keep its closing slash.
            EXPECT_EQ(data.path, at(c.found));
        }
        // Places after the winner are listed too: "upper" then "lower" gives 2.
        EXPECT_EQ(data.tried.size(), places.size());
    }
}

TEST(DataLookup, NoDataNamesEveryPlaceTried) {
    // Neither path may exist on the machine, since even an empty directory would count as found.
    const zk::DataSearch data =
        zk::findDataDirectory({{"/nowhere/one", "--data"}, {"/nowhere/two", "build tree"}});
    try {
        data.requireFound();
        // FAIL is reached only when requireFound returns instead of throwing.
        FAIL() << "found";
    } catch (const zk::BasicError& error) {
        EXPECT_EQ(error.text, "Data directory not found");
        const std::vector<std::string> expected = {
            "Looked in:", "  /nowhere/one (--data)", "  /nowhere/two (build tree)",
            "Name it with --data DIR or ZURBALIKONDERA_DATA."};
        EXPECT_EQ(error.details, expected);
    }
}

TEST(DataLookup, TheBuildTreeFindsItsOwnDataAndTheWindowIcon) {
    EXPECT_TRUE(zk::holdsGameData(zk::test::gameDataDir()));
    // Only the window host reads the icon, so it is checked apart from the game's data.
    EXPECT_TRUE(fs::is_regular_file(zk::test::gameDataDir() / zk::kWindowIconFile));
}

}  // namespace
