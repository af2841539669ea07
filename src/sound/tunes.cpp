#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "sound/sound.h"
#include "ui/pointer.h"

namespace zk {

namespace {

constexpr std::string_view kTuneExtension = ".SND";

bool hasTuneExtension(std::string_view name) {
    if (name.size() < kTuneExtension.size()) return false;
    const std::string_view end = name.substr(name.size() - kTuneExtension.size());
    return std::equal(
        end.begin(), end.end(), kTuneExtension.begin(), kTuneExtension.end(),
        [](char a, char b) { return std::toupper(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

void playTuneFile(Game& g, std::string_view name) {
    std::string fileName(name);
    if (!hasTuneExtension(fileName)) fileName += kTuneExtension;
    TextFile tune = g.m.openTextFile(g.s.dataDir + fileName);
    tune.readItem();  // the tune's title, never played
    // A key or a mouse button stops the tune between two strings; the key
    // is taken out of the buffer, the button stays in MouseState.
    std::string key;
    while (!tune.atEnd() && key.empty() && g.s.mouse.buttons == 0) {
        namingFile(tune.name(), [&] { g.m.playTune(tune.readItem()); });
        key = g.m.readKey();
        pollMouse(g);
    }
}

void playRefusal(Game& g) {
    g.m.refusalCue({kStatusStrip.x1, kStatusStrip.y1, kStatusStrip.x2, kStatusStrip.y2});
    // The sweep is counted in single precision as it always was: the step's
    // small fraction makes the loop stop after exactly 65 tones, 770 Hz
    // sounding twice at the turn.
    constexpr double kToneTicks = 0.3;
    for (float v = 650.0f; v >= -650.0f; v = v - 2.0f / 650.0f - 20.0f)
        g.m.playTone(std::round(780.0f - std::fabs(v)), kToneTicks);
}

}  // namespace zk
