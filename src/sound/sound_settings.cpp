// The sound settings: two switches, for the tunes after a guess and for the
// farewell song, each shown by the colour of its box.
#include <array>
#include <string>

#include "sound/sound.h"
#include "ui/buttons.h"
#include "ui/pointer.h"

namespace zk {
namespace {

// Both the panel picture and the screen saved beneath it get a buffer of
// 21928 words.
constexpr std::size_t kPanelBufferBytes = 2 * 21928;
constexpr int kOnColour = 4, kOffColour = 7, kBoxBorder = 8;
constexpr int kCloseEntry = 45;

struct SoundSwitch {
    std::string GameState::*value;
    Rect box;
    Point fill;
};

constexpr SoundSwitch kTunes{&GameState::tunesSwitch, kTunesBox, kTunesFill};
constexpr SoundSwitch kSongs{&GameState::songsSwitch, kSongsBox, kSongsFill};
constexpr Rect kPlace = kSoundPanel.place;

void paintBox(Game& g, const SoundSwitch& sw, bool on) {
    g.m.floodFill(sw.fill.x, sw.fill.y, on ? kOnColour : kOffColour, kBoxBorder);
}

// A switch flips once per click, when the button comes up; anything but "N"
// counts as on.
void flip(Game& g, const SoundSwitch& sw) {
    waitForRelease(g);
    std::string& value = g.s.*sw.value;
    const bool nowOn = value == "N";
    value = std::string(nowOn ? "S" : "N");
    switchPointer(g, "off");
    paintBox(g, sw, nowOn);
    switchPointer(g, "on");
}

// The close button answers to the press; where it is let go does not matter.
void clickClose(Game& g) {
    switchPointer(g, "off");
    pressButton(g, kCloseEntry, 0, 0);
    switchPointer(g, "on");
    waitForRelease(g);
    switchPointer(g, "off");
    releaseButton(g, kCloseEntry, 0, 0);
    switchPointer(g, "on");
}

}  // namespace

void soundSettingsPanel(Game& g) {
    switchPointer(g, "off");
    const ImageBlock saved = g.m.captureBlock(kPlace.x1, kPlace.y1, kPlace.x2, kPlace.y2);
    const ImageBlock panel =
        g.m.loadBlockFile(g.s.dataDir + "imagenes\\sonido.ggp", kPanelBufferBytes);
    g.m.putBlock(kPlace.x1, kPlace.y1, panel, PutAction::Replace);
    paintBox(g, kSongs, g.s.songsSwitch == "S");
    paintBox(g, kTunes, g.s.tunesSwitch == "S");
    switchPointer(g, "on");

    // A press anywhere else is tested again at every poll while it lasts.
    for (;;) {
        waitForPress(g);
        if (pointInRect(g, kSoundPanelClose)) break;
        if (pointInRect(g, kTunes.box))
            flip(g, kTunes);
        else if (pointInRect(g, kSongs.box))
            flip(g, kSongs);
    }
    clickClose(g);

    switchPointer(g, "off");
    g.m.putBlock(kPlace.x1, kPlace.y1, saved, PutAction::Replace);
    switchPointer(g, "on");
}

}  // namespace zk
