/*
 * Runs loadInterfaceResources against small files written to a temporary directory and checks the
 * game state it fills, the files it opens and the errors it raises. ResourceFiles writes three
 * image blocks and two rectangle files, and keeps the blocks for comparison. ResourceRig then
 * starts a machine on that directory and draws a card in the slot. The card has to be on the
 * screen before the load, because the card back is read from there. Tests that damage or replace a
 * file do so before the rig is built.
 */
#include "images/resources.h"

#include <gtest/gtest.h>

#include "support/pictures.h"
#include "support/rig.h"

namespace zk {
namespace {

using test::blockFile;
using test::patternBlock;
using test::Rig;
using test::TempDataDir;

// The signs and sizes differ from field to field, so swapped coordinates or a lost sign show:
// entry 1 is {1, -1, 1001, 29999}.
Rect buttonEntry(int i) {
    return {i, -i, 1000 + i, 30000 - i};
}
// y1 is positive here and negative in buttonEntry, so no entry of one table can pass for one of
// the other.
Rect dialogEntry(int k) {
    return {2 * k, 3 * k, -4 * k, 5 * k};
}

// Writes four 16-bit values per rectangle, 8 bytes in all. Entries count from 1, so the file's
// first 8 bytes belong to index 1.
template <typename Entry>
std::vector<std::uint8_t> rectangleFile(int entries, Entry entry) {
    std::vector<std::uint8_t> file;
    for (int i = 1; i <= entries; ++i) {
        const Rect r = entry(i);
        const auto bytes = test::records(2, {r.x1, r.y1, r.x2, r.y2});
        file.insert(file.end(), bytes.begin(), bytes.end());
    }
    return file;
}

// The interface's files under a directory of the data (names in any case:
// the machine ignores it); the rectangle files always at the root, where the
// current directory is.
struct ResourceFiles {
    // The prefix is joined as it stands, so a directory needs its closing slash, as in "OTRO/".
    explicit ResourceFiles(const std::string& under = "") {
        dir.write(under + "IMAGENES/TRAMA.GGP", blockFile(hatch));
        dir.write(under + "IMAGENES/raton.ggp", blockFile(mouse));
        dir.write(under + "IMAGENES/reloj.ggp", blockFile(clock));
        dir.write("CORBOTON.DAT", rectangleFile(kButtonEntries, buttonEntry));
        dir.write("corcdlg.dat", rectangleFile(kDialogEntries, dialogEntry));
    }
    // The mouse and clock blocks have the same size; their seeds alone tell them apart if a load
    // mixes them up.
    ImageBlock hatch = patternBlock(100, 20, 1);
    ImageBlock mouse = patternBlock(24, 20, 2);
    ImageBlock clock = patternBlock(24, 20, 3);
    TempDataDir dir;
};

// The main screen as start-up leaves it: a card in the slot.
struct ResourceRig {
    explicit ResourceRig(const ResourceFiles& files) : rig("wait 3600\n", files.dir.path()) {
        rig.machine.setGraphicsMode();
        rig.machine.mouseReset();
        // The 75 by 99 card covers x 552 to 626 and y 68 to 166, the same box the card back test
        // fills.
        rig.machine.putBlock(552, 68, card, PutAction::Replace);
    }
    ImageBlock card = patternBlock(75, 99, 9);
    Rig rig;
};

TEST(InterfaceResources, LoadsEveryTableAndBlock) {
    const ResourceFiles files;
    ResourceRig t(files);
    loadInterfaceResources(t.rig.game);
    const GameState& s = t.rig.game.s;

    // These positions are written out by hand as a check on the formula below: portrait 28 has
    // column 27 % 7 = 6 and row 27 / 7 = 3, which gives 27 + 444 = 471 and 72 + 294 = 366.
    for (const auto& [i, x, y] : std::vector<std::array<int, 3>>{{1, 27, 72},
                                                                 {2, 101, 72},
                                                                 {7, 471, 72},
                                                                 {8, 27, 170},
                                                                 {15, 27, 268},
                                                                 {28, 471, 366}}) {
        EXPECT_EQ(s.portraitOrigin[i].x, x) << i;
        EXPECT_EQ(s.portraitOrigin[i].y, y) << i;
    }
    for (int i = 1; i <= kCharacters; ++i) {
        EXPECT_EQ(s.portraitOrigin[i].x, 27 + 74 * ((i - 1) % 7)) << i;
        EXPECT_EQ(s.portraitOrigin[i].y, 72 + 98 * ((i - 1) / 7)) << i;
    }
    EXPECT_EQ(s.cardBack.bytes, t.card.bytes);
    EXPECT_EQ(s.hatchPattern.bytes, files.hatch.bytes);
    EXPECT_EQ(s.mouseIcon.bytes, files.mouse.bytes);
    EXPECT_EQ(s.clockIcon.bytes, files.clock.bytes);
    for (int i = 1; i <= kButtonEntries; ++i) EXPECT_TRUE(s.buttonTable[i] == buttonEntry(i)) << i;
    for (int k = 1; k <= kDialogEntries; ++k) EXPECT_TRUE(s.dialogTable[k] == dialogEntry(k)) << k;
    EXPECT_EQ(s.bubbleLines[1].columnOffset, 0);
    EXPECT_EQ(s.bubbleLines[1].characters, 9);
    EXPECT_EQ(s.bubbleLines[2].columnOffset, -1);
    EXPECT_EQ(s.bubbleLines[2].characters, 12);
    EXPECT_EQ(s.bubbleLines[3].columnOffset, -1);
    EXPECT_EQ(s.bubbleLines[3].characters, 11);
    EXPECT_EQ(s.buttonFlag[42], 1);
    EXPECT_EQ(s.tunesSwitch, SoundSwitch::on);
    EXPECT_EQ(s.songsSwitch, SoundSwitch::on);
    // A hide without its matching show during the load would leave another level.
    EXPECT_EQ(t.rig.machine.mouseLevel(), -1);
    // The trace doubles backslashes and the C++ literal doubles them again, so eight here stand
    // for two in the name. The list also fixes the order of opening, with the rectangle files last
    // and without a directory.
    EXPECT_EQ(t.rig.traceLines("open"),
              (std::vector<std::string>{"0 open \"C:\\\\\\\\IMAGENES\\\\trama.ggp\"",
                                        "0 open \"C:\\\\\\\\IMAGENES\\\\raton.ggp\"",
                                        "0 open \"C:\\\\\\\\IMAGENES\\\\reloj.ggp\"",
                                        "0 open \"corboton.dat\"", "0 open \"corcdlg.dat\""}));
}

TEST(InterfaceResources, TheCardBackIsWhateverTheSlotShows) {
    const ResourceFiles files;
    ResourceRig t(files);
    t.rig.machine.fillBox(552, 68, 626, 166, 6);
    // The marked corner is pixel (74, 98) of the block, so a capture one row or column short or
    // shifted would miss it.
    t.rig.machine.setPixel(626, 166, 1);
    loadInterfaceResources(t.rig.game);
    const ImageBlock& back = t.rig.game.s.cardBack;
    EXPECT_EQ(back.width(), 75);
    EXPECT_EQ(back.height(), 99);
    EXPECT_EQ(back.pixel(0, 0), 6);
    EXPECT_EQ(back.pixel(74, 98), 1);
}

TEST(InterfaceResources, RectanglesComeFromTheCurrentDirectory) {
    const ResourceFiles files("OTRO/");
    ResourceRig t(files);
    // The image paths are built from dataDir, so it is changed before the load; the rectangle
    // files stay at the root and must still be found.
    t.rig.game.s.dataDir = "C:\\OTRO\\";
    loadInterfaceResources(t.rig.game);
    EXPECT_TRUE(t.rig.game.s.buttonTable[37] == buttonEntry(37));
    EXPECT_EQ(t.rig.game.s.clockIcon.bytes, files.clock.bytes);
}

TEST(InterfaceResources, BadFilesEndWithTheMachinesReport) {
    struct Case {
        std::string file;
        std::optional<std::vector<std::uint8_t>> bytes;  // nullopt: the file is missing
        std::string error, named;
    };
    // The bytes form no real picture; the case depends on their number alone.
    const auto dataOf = [](std::size_t size) {
        return blockFile(ImageBlock{std::vector<std::uint8_t>(size, 1)});
    };
    const auto rectangles = [](std::size_t size) {
        auto file = rectangleFile(kButtonEntries, buttonEntry);
        file.resize(size);
        return file;
    };
    // The short files stop inside a rectangle: 358 bytes are 44 entries and three values of the
    // next, 359 end halfway through a value, and 222 are 27 entries and three values. The block
    // sizes are one byte over the largest that load.
    const std::vector<Case> cases = {
        {"CORBOTON.DAT", std::nullopt, kFileNotFound, "corboton.dat"},
        {"CORBOTON.DAT", rectangles(358), kInputPastEnd, "corboton.dat"},
        {"CORBOTON.DAT", rectangles(359), kInputPastEnd, "corboton.dat"},
        {"corcdlg.dat", std::nullopt, kFileNotFound, "corcdlg.dat"},
        {"corcdlg.dat", rectangles(222), kInputPastEnd, "corcdlg.dat"},
        {"IMAGENES/TRAMA.GGP", std::nullopt, kFileNotFound, "C:\\\\IMAGENES\\trama.ggp"},
        {"IMAGENES/TRAMA.GGP", dataOf(8585), kBlockTooLarge, "C:\\\\IMAGENES\\trama.ggp"},
        {"IMAGENES/raton.ggp", dataOf(713), kBlockTooLarge, "C:\\\\IMAGENES\\raton.ggp"},
        {"IMAGENES/reloj.ggp", dataOf(713), kBlockTooLarge, "C:\\\\IMAGENES\\reloj.ggp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file +
                     (c.bytes ? " of " + std::to_string(c.bytes->size()) + " bytes" : " missing"));
        // Fresh files for each case keep one case's damage out of the next.
        const ResourceFiles files;
        if (c.bytes)
            files.dir.write(c.file, *c.bytes);
        else
            std::filesystem::remove(files.dir.path() / c.file);
        ResourceRig t(files);
        try {
            loadInterfaceResources(t.rig.game);
            ADD_FAILURE() << "loaded";
        } catch (const BasicError& e) {
            EXPECT_EQ(e.text, c.error);
            EXPECT_EQ(e.file, c.named);
        }
    }
}

TEST(InterfaceResources, BlocksFillingTheirBuffersExactlyAreLoaded) {
    const ResourceFiles files;
    // One byte less than the sizes refused above, which pins the limits from both sides.
    files.dir.write("IMAGENES/TRAMA.GGP",
                    blockFile(ImageBlock{std::vector<std::uint8_t>(8584, 2)}));
    files.dir.write("IMAGENES/raton.ggp", blockFile(ImageBlock{std::vector<std::uint8_t>(712, 3)}));
    files.dir.write("IMAGENES/reloj.ggp", blockFile(ImageBlock{std::vector<std::uint8_t>(712, 4)}));
    ResourceRig t(files);
    loadInterfaceResources(t.rig.game);
    EXPECT_EQ(t.rig.game.s.hatchPattern.bytes.size(), 8584u);
    EXPECT_EQ(t.rig.game.s.mouseIcon.bytes.size(), 712u);
    EXPECT_EQ(t.rig.game.s.clockIcon.bytes, std::vector<std::uint8_t>(712, 4));
}

}  // namespace
}  // namespace zk
