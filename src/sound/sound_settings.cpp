// The sound settings: two switches, for the tunes after a guess and for the
// farewell song, each shown by the colour of its box.
#include "sound/sound.h"
#include "state/palette_roles.h"
#include "ui/buttons.h"
#include "ui/pointer.h"

namespace zk {
namespace {

// Both the panel picture and the screen saved beneath it get a buffer of
// 21928 words.
constexpr std::size_t kPanelBufferBytes = 2 * 21928;

struct SwitchBox {
    SoundSwitch GameState::*value;
    Rect box;
    Point fill;
};

constexpr SwitchBox kTunes{&GameState::tunesSwitch, kTunesBox, kTunesFill};
constexpr SwitchBox kSongs{&GameState::songsSwitch, kSongsBox, kSongsFill};
constexpr Rect kPlace = kSoundPanel.place;

void paintBox(Game& g, const SwitchBox& sw) {
    const bool on = g.s.*sw.value == SoundSwitch::on;
    g.m.floodFill(sw.fill.x, sw.fill.y, on ? kSwitchOnColour : kSwitchOffColour,
                  kSwitchBorderColour);
}

// A switch flips once per click, when the button comes up.
void flip(Game& g, const SwitchBox& sw) {
    waitForRelease(g);
    SoundSwitch& value = g.s.*sw.value;
    value = value == SoundSwitch::off ? SoundSwitch::on : SoundSwitch::off;
    const PointerHidden hidden(g);
    paintBox(g, sw);
}

// The close button answers to the press; where it is let go does not matter.
void clickClose(Game& g) {
    {
        const PointerHidden hidden(g);
        pressButton(g, kSoundCloseEntry, 0, 0);
    }
    waitForRelease(g);
    const PointerHidden hidden(g);
    releaseButton(g, kSoundCloseEntry, 0, 0);
}

// The panel over the screen, each box painted as its switch stands; the
// screen under it is handed back.
ImageBlock openPanel(Game& g) {
    const PointerHidden hidden(g);
    ImageBlock saved = g.m.captureBlock(kPlace.x1, kPlace.y1, kPlace.x2, kPlace.y2);
    const ImageBlock panel =
        g.m.loadBlockFile(g.s.dataDir + "imagenes\\sonido.ggp", kPanelBufferBytes);
    g.m.putBlock(kPlace.x1, kPlace.y1, panel, PutAction::Replace);
    paintBox(g, kSongs);
    paintBox(g, kTunes);
    return saved;
}

}  // namespace

void soundSettingsPanel(Game& g) {
    const ImageBlock saved = openPanel(g);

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

    const PointerHidden hidden(g);
    g.m.putBlock(kPlace.x1, kPlace.y1, saved, PutAction::Replace);
}

}  // namespace zk
