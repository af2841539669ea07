// The school's web site as the studio writes it: the data package the page
// unpacks, the page told every file's size, the offline cache's version
// following what the site holds, the single file with everything inside,
// and a site folder replaced as a data directory is.
#include "studio/web_site.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/rig.h"

namespace zk::studio {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using zk::test::readText;

Bytes bytesOf(const std::string& text) {
    return Bytes(text.begin(), text.end());
}
std::string textOf(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

// A picture of one line of 8 pixels coloured 0, 1, ... 7 from the left,
// as the game's files hold it: the BASIC header, width 8 and height 1, then
// the line's four planes of a bit a pixel.
Bytes eightColourLine() {
    Bytes picture{0xFD, 0, 0, 0, 0, 0, 0, 8, 0, 1, 0};
    for (int plane = 0; plane < 4; ++plane) {
        std::uint8_t row = 0;
        for (int x = 0; x < 8; ++x) row |= static_cast<std::uint8_t>(((x >> plane) & 1) << (7 - x));
        picture.push_back(row);
    }
    return picture;
}

// The built web game with the real page, service worker and manifest, and
// stand-ins for the program and the icons.
std::vector<DataFile> webGame(const std::string& program = "M") {
    std::vector<DataFile> game;
    for (const char* name : kWebGameFiles) {
        const fs::path page = fs::path(ZK_SOURCE_DIR) / "web/site" / name;
        game.push_back(
            {name, fs::exists(page) ? bytesOf(readText(page)) : bytesOf(program + " " + name)});
    }
    return game;
}

const std::vector<DataFile> kData{{"GENTE.DAT", bytesOf("gente")},
                                  {"zurbalikondera.bmp", bytesOf("BM icon")},
                                  {"IMAGENES/raya.GGP", eightColourLine()},
                                  {"IMAGENES/nota.ggp", bytesOf("no soy una imagen")}};

const Bytes& siteFile(const WebSite& site, const std::string& name) {
    const auto file = std::find_if(site.site.begin(), site.site.end(),
                                   [&](const DataFile& f) { return f.name == name; });
    if (file == site.site.end()) throw std::runtime_error("no " + name + " in the site");
    return file->bytes;
}

// What follows `what` in `text` up to the quote that closes it.
std::string quotedAfter(const std::string& text, const std::string& what) {
    const std::size_t at = text.find(what);
    if (at == std::string::npos) return "(no " + what + ")";
    const std::size_t from = at + what.size();
    return text.substr(from, text.find_first_of("'\"", from) - from);
}

std::string versionOf(const WebSite& site) {
    return quotedAfter(textOf(siteFile(site, "sw.js")), "const VERSION = '");
}

TEST(DataPackage, HoldsEachFileButTheWindowsIconInOrderWithThePicturesPacked) {
    const std::string header =
        "zurbalikondera-datos 1\n"
        "F 5 GENTE.DAT\n"
        "P 15 IMAGENES/raya.GGP\n"
        "F 17 IMAGENES/nota.ggp\n"
        "\n";
    // The eight pixels side by side, four bits each, the leftmost high; the
    // line keeps its four bytes.
    const Bytes packedLine{0x01, 0x23, 0x45, 0x67};
    Bytes expected = bytesOf(header + "gente");
    const Bytes picture = eightColourLine();
    expected.insert(expected.end(), picture.begin(), picture.begin() + 11);
    expected.insert(expected.end(), packedLine.begin(), packedLine.end());
    const Bytes note = bytesOf("no soy una imagen");
    expected.insert(expected.end(), note.begin(), note.end());
    EXPECT_EQ(textOf(dataPackage(kData)), textOf(expected));
}

TEST(WebSite, ThePageKnowsTheSizeOfEachFileItLoadsAndTheWorkerKeepsThemAll) {
    const WebSite site = webSite(webGame(), kData);
    std::vector<std::string> names;
    for (const DataFile& file : site.site) names.push_back(file.name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::string>{"icon-128.png", "icon-256.png", "icon-32.png", "index.html",
                                        "manifest.webmanifest", "sw.js", "zurbalikondera.data",
                                        "zurbalikondera.js", "zurbalikondera.wasm"}));
    EXPECT_EQ(siteFile(site, "zurbalikondera.data"), dataPackage(kData));
    EXPECT_EQ(textOf(siteFile(site, "zurbalikondera.js")), "M zurbalikondera.js");
    const std::string version = versionOf(site);
    EXPECT_EQ(version.size(), 16u) << version;
    const std::string page = textOf(siteFile(site, "index.html"));
    const std::size_t packageSize = dataPackage(kData).size();
    EXPECT_NE(
        page.find(R"(<script type="application/json" id="site-files">{"version":")" + version +
                  R"(","files":{"zurbalikondera.js":{"size":19},"zurbalikondera.wasm":)"
                  R"({"size":21},"zurbalikondera.data":{"size":)" +
                  std::to_string(packageSize) + "}}}</script>"),
        std::string::npos)
        << page;
    const std::string worker = textOf(siteFile(site, "sw.js"));
    EXPECT_NE(worker.find("const FILES = [\"./\",\"zurbalikondera.js?v=" + version +
                          "\",\"zurbalikondera.wasm?v=" + version +
                          "\",\"zurbalikondera.data?v=" + version +
                          "\",\"icon-32.png\",\"icon-128.png\",\"icon-256.png\","
                          "\"manifest.webmanifest\"];"),
              std::string::npos)
        << worker;
}

// The cache's version follows every byte of the site: a school's new board,
// or a new game, is kept anew on the next visit.
TEST(WebSite, ANewBoardOrANewGameIsANewVersion) {
    std::vector<DataFile> newBoard = kData;
    newBoard[0].bytes.back() = 'E';
    const std::string version = versionOf(webSite(webGame(), kData));
    EXPECT_EQ(versionOf(webSite(webGame(), kData)), version);
    EXPECT_NE(versionOf(webSite(webGame(), newBoard)), version);
    EXPECT_NE(versionOf(webSite(webGame("N"), kData)), version);
}

TEST(WebSite, TheSingleFileHoldsTheFilesAndIconsAndNoManifest) {
    const WebSite site = webSite(webGame(), kData);
    const std::string single = textOf(site.single);
    // "M zurbalikondera.js" in base64.
    EXPECT_NE(
        single.find(R"("zurbalikondera.js":{"size":19,"embedded":"TSB6dXJiYWxpa29uZGVyYS5qcw=="})"),
        std::string::npos);
    EXPECT_NE(single.find(
                  R"("zurbalikondera.wasm":{"size":21,"embedded":"TSB6dXJiYWxpa29uZGVyYS53YXNt"})"),
              std::string::npos);
    // "M icon-32.png"
    EXPECT_NE(single.find(R"(href="data:image/png;base64,TSBpY29uLTMyLnBuZw==")"),
              std::string::npos);
    for (const char* outside : {"manifest.webmanifest", "icon-32.png", "icon-256.png", "site-only"})
        EXPECT_EQ(single.find(outside), std::string::npos) << outside;
}

TEST(WebSite, AGameWhosePageLacksAPlaceToFillIsRefused) {
    std::vector<DataFile> game = webGame();
    for (DataFile& file : game)
        if (file.name == "sw.js") file.bytes = bytesOf("const VERSION = 'unbuilt';\n");
    try {
        webSite(game, kData);
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "el juego web no sirve: su sw.js no tiene «const FILES = [];»");
    }
}

TEST(WebSite, AMissingFileOfTheWebGameIsNamed) {
    const zk::test::TempDataDir game;
    for (const char* name : kWebGameFiles)
        if (std::string(name) != "zurbalikondera.wasm") game.write(name, "x");
    try {
        readWebGame(game.path());
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_NE(std::string(error.what())
                      .find("no puedo leer el juego web: " +
                            (game.path() / "zurbalikondera.wasm").string() +
                            ": no existe ese fichero o directorio"),
                  std::string::npos)
            << error.what();
    }
}

std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// dir/site is replaced as a data directory is; what else dir holds stays.
TEST(WebSite, WritingReplacesTheSiteAndTheSingleFileAndNothingElse) {
    const zk::test::TempDataDir dir;
    dir.write("plantilla.txt", "mine");
    writeWebSite(webSite(webGame(), kData), dir.path());
    std::vector<DataFile> newBoard = kData;
    newBoard[0].bytes.back() = 'E';
    const WebSite site = webSite(webGame(), newBoard);
    writeWebSite(site, dir.path());
    EXPECT_EQ(readText(dir.path() / "plantilla.txt"), "mine");
    EXPECT_EQ(readText(dir.path() / "zurbalikondera.html"), textOf(site.single));
    for (const DataFile& file : site.site)
        EXPECT_EQ(readText(dir.path() / "site" / file.name), textOf(file.bytes)) << file.name;
    EXPECT_EQ(namesIn(dir.path()),
              (std::vector<std::string>{"plantilla.txt", "site", "zurbalikondera.html"}));
    // The site's files and nothing else (no folder of a data directory).
    std::vector<std::string> siteNames;
    for (const DataFile& file : site.site) siteNames.push_back(file.name);
    std::sort(siteNames.begin(), siteNames.end());
    EXPECT_EQ(namesIn(dir.path() / "site"), siteNames);

    // A teacher's file in the site: refused, and nothing changes.
    dir.write("site/notas.txt", "mine");
    const std::string single = readText(dir.path() / "zurbalikondera.html");
    EXPECT_THROW(writeWebSite(webSite(webGame(), kData), dir.path()), std::runtime_error);
    EXPECT_EQ(readText(dir.path() / "zurbalikondera.html"), single);
    EXPECT_EQ(versionOf(site),
              quotedAfter(readText(dir.path() / "site/sw.js"), "const VERSION = '"));
    EXPECT_FALSE(fs::exists(dir.path() / ".zurbalikondera.html.new"));
}

}  // namespace
}  // namespace zk::studio
