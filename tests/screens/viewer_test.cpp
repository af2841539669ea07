/*
 * Runs the character viewer over a prepared board with a scripted mouse and checks what it prints,
 * which files it opens, where it holds the pointer and what it leaves on the screen. The fixture
 * writes a panel and a face picture with different patterns, so that a face loaded from disk can
 * be told from one copied off the board. view() sets up the board, keeps a copy of it and calls
 * the viewer; the tests then read the trace, the recorded frames and the final state.
 */
#include <gtest/gtest.h>

#include <memory>

#include "machine/cp850.h"
#include "machine/dos_files.h"
#include "panels/panels.h"
#include "support/layout.h"
#include "support/pictures.h"

namespace zk {
namespace {

using namespace zk::literals;
using test::part;
using test::Rig;

// The viewer puts the pointer at (281, 264), on portrait 11, whose picture
// has its top-left corner at (249, 170).
constexpr int kUnderPointer = 11;
constexpr int kFaceX = 249, kFaceY = 170;

class CharacterViewer : public testing::Test {
protected:
    CharacterViewer() {
        data.write("imagenes/cua66_1.GGP", test::blockFile(panel));
        data.write("imagenes/pro11_1.GGP", test::blockFile(face));
    }

    // Runs the viewer over the prepared board, with character 11 face down
    // or face up.
    Rig& view(const std::string& script, bool folded = false) {
        rig = std::make_unique<Rig>(script, data.path(), test::Frames::kept);
        Game& g = rig->game;
        test::prepareMainScreen(g);
        g.s.characterTable[1].name = fitField("SOR ANA", 15);
        g.s.characterTable[kUnderPointer] = record();
        faceUpBoard = g.m.captureBlock(0, 0, 639, 479);
        if (folded) {
            // The card back reaches 4 pixels further left and up than the picture, so it starts at
            // (245, 166). It is placed before the copy below is taken: the screen to be given back
            // is the one with the card face down.
            g.m.putBlock(kFaceX - 4, kFaceY - 4, g.s.cardBack, PutAction::Replace);
            g.s.shownFolded[kUnderPointer] = 1;
        }
        before = g.m.captureBlock(0, 0, 639, 479);
        characterViewer(g);
        return *rig;
    }

    static CharacterRecord record() {
        // Some values are shorter than their fields on purpose, so that the padding shows in the
        // printed text: "N" becomes "N " and CASTAÑO, seven characters in a field of ten, gets
        // three blanks.
        CharacterRecord r;
        r.name = fitField("DON PEPE", 15);
        r.sex = fitField("HOMBRE", 6);
        r.hair = fitField("CASTAÑO"_cp, 10);
        r.eyes = fitField("AZULES", 10);
        r.subject = fitField("LETRAS", 8);
        r.religious = fitField("NO", 2);
        r.beard = fitField("SI", 2);
        r.moustache = fitField("N", 2);
        r.fat = fitField("S", 2);
        r.veryShort = fitField("NO", 2);
        r.glasses = fitField("SI", 2);
        r.veteran = fitField("X", 2);
        r.funny = fitField("NO", 2);
        return r;
    }

    // Everything but the status line, which is left showing the name.
    bool screenAsBefore() const {
        const Screen& screen = rig->machine.screen();
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x)
                if ((y < 16 || y > 31) && screen.pixel(x, y) != before.pixel(x, y)) return false;
        return true;
    }

    // While the panel is open: its picture, with the face of the board at
    // (147, 132); the top lines hold no text.
    void expectPanelWith(const test::RecordedFrame& frame, const ImageBlock& shownFace) const {
        // Only strips free of text can be compared with the picture. The panel starts at y 128 and
        // its first text row, 10, at y 144, so the top 4 lines are clear; the last text row, 17,
        // ends at y 271, which leaves the 16 lines from 272 to 287.
        EXPECT_TRUE(test::shows(frame, 143, 128, part(panel, 0, 0, 305, 4)));
        EXPECT_TRUE(test::shows(frame, 147, 132, shownFace));
        EXPECT_TRUE(test::shows(frame, 143, 272, part(panel, 0, 144, 305, 16)));
    }

    std::vector<std::string> printsFrom(int firstRow) const {
        std::vector<std::string> prints;
        for (const std::string& line : rig->traceLines("print")) {
            const std::string text = test::withoutMs(line);
            // Skips the six characters of "print " and reads the row number, which ends at the
            // next blank. Asking for row 10 and up leaves out the status line.
            if (std::stoi(text.substr(6)) >= firstRow) prints.push_back(text);
        }
        return prints;
    }

    test::TempDataDir data;
    ImageBlock panel = test::patternBlock(305, 160, 5);
    ImageBlock face = test::patternBlock(67, 92, 11);
    ImageBlock faceUpBoard, before;
    std::unique_ptr<Rig> rig;
};

// Needs no move before the press, because the viewer itself puts the pointer on portrait 11. The
// 0.2 wait falls between the choice and the click that closes the panel, so its frame shows the
// panel open.
constexpr const char* kChooseAndClose =
    "wait 0.1\npress left\nrelease\nwait 0.2\nclick 420 150\nwait 0.1\n";

TEST_F(CharacterViewer, PrintsEveryFieldWithItsBlanksAtItsPlace) {
    view(kChooseAndClose);
    EXPECT_EQ(printsFrom(10), (std::vector<std::string>{
                                  "print 10 40 7 \"HOMBRE\"",
                                  "print 11 40 7 \"CASTAÑO   \"",
                                  "print 12 40 7 \"AZULES    \"",
                                  "print 13 40 7 \"LETRAS  \"",
                                  "print 14 40 7 \"NO\"",
                                  "print 16 26 7 \"SI\"",
                                  "print 17 26 7 \"N \"",
                                  "print 16 35 7 \"S \"",
                                  "print 17 35 7 \"NO\"",
                                  "print 16 44 7 \"SI\"",
                                  "print 17 44 7 \"X \"",
                                  "print 16 53 7 \"NO\"",
                              }));
    EXPECT_EQ(rig->traceLines("print 2 9 14 \"¿ QUE PERSONAJE DESEAS VISUALIZAR ?\"").size(), 1u);
    EXPECT_EQ(rig->traceLines("print 2 23 14 \"DON PEPE\"").size(), 1u);  // trailing blanks gone
}

TEST_F(CharacterViewer, AFaceUpCharacterIsTakenFromTheBoardAsItIs) {
    Rig& r = view(kChooseAndClose);
    // Only the panel is read: the face on the board is not loaded again.
    std::vector<std::string> opens;
    for (const std::string& line : r.traceLines("open")) opens.push_back(test::withoutMs(line));
    EXPECT_EQ(opens, (std::vector<std::string>{R"(open "C:\\\\imagenes\\cua66_1.GGP")"}));
    // The expected face is cut from the board copy, not taken from the face file, whose pattern is
    // different.
    expectPanelWith(r.frameWhenDone("wait 0.2"), part(before, kFaceX, kFaceY, 67, 92));
    EXPECT_TRUE(screenAsBefore());
    EXPECT_EQ(r.game.s.hitId, 0);
    EXPECT_EQ(r.game.s.shownFolded[kUnderPointer], 0);
    EXPECT_EQ(r.game.s.boardChanged, 0);
}

TEST_F(CharacterViewer, AFaceDownCharacterIsTurnedUpWhileThePanelIsOpen) {
    // The portrait must be opened before the panel, and the face shown is the one from the file.
    // The board counts as changed afterwards, although the card is face down again and still
    // marked as folded.
    Rig& r = view(kChooseAndClose, true);
    std::vector<std::string> opens;
    for (const std::string& line : r.traceLines("open")) opens.push_back(test::withoutMs(line));
    EXPECT_EQ(opens, (std::vector<std::string>{R"(open "C:\\\\imagenes\\pro11_1.GGP")",
                                               R"(open "C:\\\\imagenes\\cua66_1.GGP")"}));
    expectPanelWith(r.frameWhenDone("wait 0.2"), face);
    // Afterwards the card is face down again.
    EXPECT_TRUE(screenAsBefore());
    EXPECT_TRUE(test::shows(r.machine.screen(), kFaceX - 4, kFaceY - 4, r.game.s.cardBack));
    EXPECT_EQ(r.game.s.shownFolded[kUnderPointer], 1);
    EXPECT_EQ(r.game.s.boardChanged, 1);
    EXPECT_EQ(r.game.s.hitId, 0);
}

// Each of these chooses nothing; the left click on portrait 1 afterwards is
// the one that counts.
TEST_F(CharacterViewer, OnlyALeftClickOnAPortraitChooses) {
    for (const char* ignored : {"click 281 264 right", "click 281 264 both", "click 97 100",
                                "click 23 100", "key Enter"}) {
        SCOPED_TRACE(ignored);
        // Each round gets a new rig. Had the ignored input chosen portrait 11, DON PEPE would be
        // in the trace.
        view(std::string("wait 0.1\n") + ignored + "\nwait 0.1\nclick 30 80\nclick 420 150\n");
        EXPECT_EQ(rig->traceLines("print 2 23 14 \"SOR ANA\"").size(), 1u);
        EXPECT_TRUE(rig->traceLines("DON PEPE").empty());
    }
}

// The choice is made where the button comes up; the close box where it goes
// down.
TEST_F(CharacterViewer, ChoosesAtTheReleaseAndClosesAtThePress) {
    // The first press is on portrait 11 but the release on portrait 1, so SOR ANA is chosen. The
    // second press, with the right button, is on the close box and its release well away from it;
    // the restored screen shows that the press was enough.
    view(
        "wait 0.1\npress left\nmove 30 80\nrelease\nwait 0.1\n"
        "move 420 150\npress right\nmove 200 200\nrelease\nwait 0.1\n");
    EXPECT_EQ(rig->traceLines("print 2 23 14 \"SOR ANA\"").size(), 1u);
    EXPECT_TRUE(screenAsBefore());
}

TEST_F(CharacterViewer, ThePointerIsHeldToTheBoardThenToThePanel) {
    // Each stage pushes the pointer to both far corners of the screen and reads where it stopped.
    // The waits all differ so that each names one frame. The second pair of limits is the panel
    // itself: 143 + 305 - 1 = 447 and 128 + 160 - 1 = 287.
    Rig& r = view(
        "wait 0.1\nmove 0 0\nwait 0.011\nmove 639 479\nwait 0.012\nclick 281 264\n"
        "move 0 0\nwait 0.013\nmove 639 479\nwait 0.014\nclick 420 150\n"
        "move 639 479\nwait 10\n");
    const auto at = [&](const std::string& wait) {
        const test::RecordedFrame& f = r.frameWhenDone(wait);
        return std::pair{f.pointerX, f.pointerY};
    };
    EXPECT_EQ(at("wait 0.011"), std::pair(23, 68));
    EXPECT_EQ(at("wait 0.012"), std::pair(541, 460));
    EXPECT_EQ(at("wait 0.013"), std::pair(143, 128));
    EXPECT_EQ(at("wait 0.014"), std::pair(447, 287));
    // Closed, the whole screen is free again.
    r.machine.waitSeconds(0.2);
    const MouseReading free = r.machine.mousePoll();
    EXPECT_EQ(std::pair(free.x, free.y), std::pair(639, 479));
}

}  // namespace
}  // namespace zk
