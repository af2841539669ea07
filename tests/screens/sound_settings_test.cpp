/*
 * Runs the sound settings panel over a made-up picture with a scripted mouse, then checks the two
 * switches, the colours of their boxes and the restored screen. The fixture writes the picture
 * file first; open() then prepares the game, keeps a copy of the screen and calls the panel, which
 * the script drives to its closing click. How the open panel looked is read afterwards from
 * recorded frames, each found by a wait command.
 */
#include <gtest/gtest.h>

#include <memory>

#include "sound/sound.h"
#include "support/layout.h"
#include "support/pictures.h"

namespace zk {
namespace {

using test::Rig;

// The panel at (233, 177): two boxes closed by colour 8, the close button.
ImageBlock settingsPicture() {
    ImageBlock panel = test::patternBlock(174, 126, 1);
    for (const int top : {232, 264})
        for (int y = top; y <= top + 14; ++y)
            for (int x = 250; x <= 264; ++x) {
                const bool border = y == top || y == top + 14 || x == 250 || x == 264;
                // Boxes are given in screen coordinates and shifted into the block: the first
                // one's corner, (250, 232), lands at (17, 55).
                panel.setPixel(x - 233, y - 177, border ? 8 : 0);
            }
    return panel;
}

constexpr int kOn = 4, kOff = 7;

class SoundSettings : public testing::Test {
protected:
    SoundSettings() { data.write("imagenes/sonido.ggp", test::blockFile(panel)); }

    Rig& open(const std::string& clicks, SoundSwitch tunes = SoundSwitch::on,
              SoundSwitch songs = SoundSwitch::on) {
        // The last click, at (370, 200), falls inside the close button set below. boxColours()
        // finds its frame by the text "wait 0.2", so the clicks passed in must not hold that same
        // wait.
        rig = std::make_unique<Rig>("wait 0.1\n" + clicks + "\nwait 0.2\nclick 370 200\nwait 1\n",
                                    data.path(), test::Frames::kept);
        Game& g = rig->game;
        test::prepareMainScreen(g);
        g.s.buttonTable[45] = {360, 184, 396, 214};
        g.s.tunesSwitch = tunes;
        g.s.songsSwitch = songs;
        before = g.m.captureBlock(0, 0, 639, 479);
        soundSettingsPanel(g);
        return *rig;
    }

    // The colour of each box while the panel was open, before it closed.
    std::pair<int, int> boxColours() const {
        const test::RecordedFrame& f = rig->frameWhenDone("wait 0.2");
        return {f.pixel(252, 234), f.pixel(262, 276)};
    }

    test::TempDataDir data;
    ImageBlock panel = settingsPicture();
    ImageBlock before;
    std::unique_ptr<Rig> rig;
};

TEST_F(SoundSettings, ShowsBothSwitchesAndPutsTheScreenBack) {
    Rig& r = open("", SoundSwitch::on, SoundSwitch::off);
    EXPECT_EQ(boxColours(), std::pair(kOn, kOff));
    EXPECT_EQ(r.game.s.tunesSwitch, SoundSwitch::on);
    EXPECT_EQ(r.game.s.songsSwitch, SoundSwitch::off);
    EXPECT_EQ(r.traceLines("open").size(), 1u);
    EXPECT_NE(r.trace().find(R"(open "C:\\\\imagenes\\sonido.ggp")"), std::string::npos);
    EXPECT_TRUE(test::shows(r.machine.screen(), 0, 0, before));
}

struct Clicks {
    const char* script;
    SoundSwitch tunes;
    SoundSwitch songs;
};

class SoundSwitchClicks : public SoundSettings, public testing::WithParamInterface<Clicks> {};

TEST_P(SoundSwitchClicks, EachClickOnABoxFlipsItsSwitch) {
    const Clicks& c = GetParam();
    Rig& r = open(c.script);
    EXPECT_EQ(r.game.s.tunesSwitch, c.tunes);
    EXPECT_EQ(r.game.s.songsSwitch, c.songs);
    const auto colour = [](SoundSwitch value) { return value == SoundSwitch::on ? kOn : kOff; };
    EXPECT_EQ(boxColours(), std::pair(colour(c.tunes), colour(c.songs)));
    EXPECT_TRUE(test::shows(r.machine.screen(), 0, 0, before));
}

// Both switches start on. A box includes its border: the corners (250, 232) and (264, 278) count,
// while x 249 and 265, y 231 and 279 lie one pixel outside and change nothing. Two clicks cancel
// out, and the right button flips too. (380, 250) is below the close button, which ends at y 214.
INSTANTIATE_TEST_SUITE_P(
    Boxes, SoundSwitchClicks,
    testing::Values(Clicks{"click 257 238", SoundSwitch::off, SoundSwitch::on},
                    Clicks{"click 257 270", SoundSwitch::on, SoundSwitch::off},
                    Clicks{"click 257 238\nclick 257 238", SoundSwitch::on, SoundSwitch::on},
                    Clicks{"click 250 232\nclick 264 278", SoundSwitch::off, SoundSwitch::off},
                    Clicks{"click 264 246 right", SoundSwitch::off, SoundSwitch::on},
                    Clicks{"click 249 238\nclick 265 238\nclick 257 231\nclick 257 279",
                           SoundSwitch::on, SoundSwitch::on},
                    Clicks{"click 300 250\nclick 380 250", SoundSwitch::on, SoundSwitch::on}));

TEST_F(SoundSettings, EachClickFlipsASwitchWhateverItsStart) {
    Rig& r = open("click 257 238\nclick 257 270", SoundSwitch::off, SoundSwitch::off);
    EXPECT_EQ(r.game.s.tunesSwitch, SoundSwitch::on);
    EXPECT_EQ(r.game.s.songsSwitch, SoundSwitch::on);
}

TEST_F(SoundSettings, ASwitchFlipsWhenTheButtonComesUp) {
    // These two waits differ from the ones open() adds, so each names a single frame, one before
    // the release and one after.
    open("move 257 238\npress left\nwait 0.05\nrelease\nwait 0.06");
    EXPECT_EQ(rig->frameWhenDone("wait 0.05").pixel(252, 234), kOn);
    EXPECT_EQ(rig->frameWhenDone("wait 0.06").pixel(252, 234), kOff);
}

TEST_F(SoundSettings, TheCloseButtonAnswersThePressWhereverItIsLetGo) {
    // Built without open(), which would add a closing click of its own. The press is on the
    // button's last corner and the release over the tunes box, so a flipped switch would show that
    // the release had counted there.
    rig = std::make_unique<Rig>(
        "wait 0.1\nmove 396 214\npress left\nmove 257 238\nwait 0.07\nrelease\nwait 1\n",
        data.path(), test::Frames::kept);
    Game& g = rig->game;
    test::prepareMainScreen(g);
    g.s.buttonTable[45] = {360, 184, 396, 214};
    g.s.tunesSwitch = g.s.songsSwitch = SoundSwitch::on;
    before = g.m.captureBlock(0, 0, 639, 479);
    soundSettingsPanel(g);
    // Held down, the close button looks pressed: its dark top edge.
    EXPECT_EQ(rig->frameWhenDone("wait 0.07").pixel(380, 185), 8);
    EXPECT_EQ(g.s.tunesSwitch, SoundSwitch::on);
    EXPECT_TRUE(test::shows(g.m.screen(), 0, 0, before));
}

}  // namespace
}  // namespace zk
