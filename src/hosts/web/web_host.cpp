#include "hosts/web/web_host.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>
#include <utility>

#include "hosts/support/keyboard.h"
#include "hosts/support/render.h"
#include "machine/cp850.h"

namespace zk {

namespace {

// The page's side of the host: these call the shell page's `zkPage`.
// clang-format off
EM_JS(double, pageSecondsOfDay, (), {
    const d = new Date();
    return d.getHours() * 3600 + d.getMinutes() * 60 + d.getSeconds() + d.getMilliseconds() / 1000;
});
// The picture pixel under a point of the page, held on the picture's edge
// outside it, packed as x + 65536 * y.
EM_JS(int, pagePictureAt, (double clientX, double clientY), {
    return Module.zkPage.pictureAt(clientX, clientY);
});
// How many picture pixels one CSS pixel of the page covers.
EM_JS(double, pagePicturePixelsPerCssPixel, (), {
    return Module.zkPage.picturePixelsPerCssPixel();
});
EM_JS(void, pageShow, (const void* rgba), {
    Module.zkPage.show(rgba);
});
EM_JS(double, pageAudioNowMs, (), {
    return Module.zkPage.audioNowMs();
});
// A tone at atMs of the audio clock, which ends endsInMs from now.
EM_JS(void, pageTone, (double startMs, double hz, double lengthMs, double atMs, int follows,
                       double endsInMs), {
    Module.zkPage.tone(startMs, hz, lengthMs, atMs, follows, endsInMs);
});
// Sleeps until ms have passed (for ever when infinite) or the page's input
// wakes the game.
EM_ASYNC_JS(void, pageNap, (double ms), {
    await Module.zkPage.nap(ms);
});
EM_JS(void, pageWake, (), {
    Module.zkPage.wake();
});
// A hidden page shows nothing: its frames wait until it is seen again.
EM_JS(int, pageHidden, (), {
    return document.hidden;
});
EM_JS(void, pageToggleFullscreen, (), {
    Module.zkPage.toggleFullscreen();
});
// Whether the page's own buttons have the keys (one has the focus).
EM_JS(int, pageHasTheKeys, (), {
    return Module.zkPage.keyIsThePages();
});
// The host the page asks whether a text is on the screen; null: none.
EM_JS(void, pageAttach, (const void* host), {
    Module.zkPage.attach(host);
});
// clang-format on

constexpr const char* kCanvas = "#canvas";
constexpr double kAudioLeadMs = 50;
constexpr double kLongPressMs = 500;
// A finger that strays farther than this (CSS pixels, about 2.5 mm) from
// where it came down drags or pinches: no tap.
constexpr long kTapSlopCssPx = 10;
// A finger's reach beside a target, about 4 mm in CSS pixels (96 to the
// inch).
constexpr double kFingerReachCssPx = 15;

// The page's names of the keys that type no text (KeyboardEvent.key). Tab
// is left to the browser, to go through the page's buttons: the game reads
// it as any key.
constexpr std::pair<std::string_view, DosKey> kDosKeys[] = {
    {"Enter", DosKey::Enter},      {"Escape", DosKey::Escape},  {"Backspace", DosKey::Backspace},
    {"ArrowUp", DosKey::Up},       {"ArrowDown", DosKey::Down}, {"ArrowLeft", DosKey::Left},
    {"ArrowRight", DosKey::Right},
};

std::optional<DosKey> dosKeyNamed(std::string_view key) {
    for (const auto& [named, dosKey] : kDosKeys)
        if (key == named) return dosKey;
    int number = 0;
    const char* end = key.data() + key.size();
    if (key.size() >= 2 && key[0] == 'F' && std::from_chars(key.data() + 1, end, number).ptr == end)
        return functionKey(number);
    return std::nullopt;
}

bool isFullscreenKey(const EmscriptenKeyboardEvent& event) {
    const std::string_view key = event.key;
    return key == "F11" || (key == "Enter" && event.altKey);
}

// Canvas pixels are 0xAARRGGBB words; ImageData wants the bytes R, G, B, A.
std::uint32_t toRgbaBytes(std::uint32_t argb) {
    return (argb & 0xFF00FF00u) | ((argb >> 16) & 0xFFu) | ((argb & 0xFFu) << 16);
}

}  // namespace

WebHost::WebHost(ClickTargets clickTargets)
    : startMs_(emscripten_get_now()),
      startSecondsOfDay_(pageSecondsOfDay()),
      clickTargets_(std::move(clickTargets)),
      rgba_(static_cast<std::size_t>(kScreenWidth) * kScreenHeight) {
    pageAttach(this);
    // Keys on the whole page, the buttons pressed on the canvas and released
    // anywhere, so that a button let go beside the picture is let go.
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, &onKeyDown);
    emscripten_set_mousedown_callback(kCanvas, this, true, &onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, &onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_DOCUMENT, this, true, &onMouse);
    emscripten_set_touchstart_callback(kCanvas, this, true, &onTouch);
    emscripten_set_touchmove_callback(kCanvas, this, true, &onTouch);
    emscripten_set_touchend_callback(kCanvas, this, true, &onTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, true, &onTouch);
    // The releases the page will never hear of: the window lost the focus,
    // or the page went out of sight.
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, true, &onBlur);
    emscripten_set_visibilitychange_callback(this, true, &onVisibility);
}

WebHost::~WebHost() {
    emscripten_html5_remove_all_event_listeners();
    pageAttach(nullptr);
    if (pacer_.waiting()) show();
}

double WebHost::nowMs() const {
    return emscripten_get_now() - startMs_;
}

void WebHost::poll(InputSink& sink, const MachineView& view, double wakeByMs) {
    view_ = &view;
    const Delivered delivered = deliver(sink);
    const bool shown = showIfDue();
    // The page always gets a turn, since input arrives only then; a poll
    // that brought nothing sleeps until input, the next frame or wakeByMs.
    napUntil(delivered.anything || shown ? nowMs() : wakeByMs);
}

void WebHost::waitUntil(double untilMs, bool stopOnKey, InputSink& sink, const MachineView& view) {
    view_ = &view;
    for (;;) {
        const bool keyTyped = deliver(sink).key;
        showIfDue();
        if (stopOnKey && keyTyped) return;
        if (nowMs() >= untilMs) return;
        napUntil(untilMs);
    }
}

void WebHost::present(const Frame& frame) {
    latest_.keep(frame);
    pacer_.pictureChanged();
    showIfDue();
}

// The page's audio clock runs on its own: while the speaker is quiet the
// host's clock is set on it again, kAudioLeadMs ahead so that the next tone
// of a tune is known in time; the tone timeline does the rest. The page lets
// the speaker rest a while after the last tone ends (told on the host's
// clock): its clock then stands still, the speaker is quiet, and the next
// tone wakes it and is set afresh.
void WebHost::sound(const ToneSegment& segment) {
    const double audioNowMs = pageAudioNowMs();
    if (audioNowMs < 0 || !(segment.lengthMs > 0)) {
        pageTone(segment.startMs, segment.hz, segment.lengthMs, -1, false, 0);
        return;
    }
    const bool quiet = speakerTones_.endMs() <= audioNowMs;
    if (quiet) audioOffsetMs_ = audioNowMs + kAudioLeadMs - nowMs();
    const auto placed =
        speakerTones_.place(segment.startMs + audioOffsetMs_, segment.lengthMs, audioNowMs);
    // A tone right after another flows on from it; after a rest or a gap
    // its level rises from silence.
    const bool follows = !quiet && lastToneHz_ > 0 && placed.silenceMs <= 0;
    lastToneHz_ = segment.hz;
    pageTone(segment.startMs, segment.hz, segment.lengthMs, placed.startMs, follows,
             placed.startMs + segment.lengthMs - audioOffsetMs_ - nowMs());
}

bool WebHost::textOnScreen(std::string_view utf8) const {
    std::string cp850;
    while (!utf8.empty()) {
        const Utf8Char c = decodeUtf8(utf8);
        const int byte = c.valid ? cp850FromUnicode(c.code) : -1;
        if (byte < 0) return false;  // a text the screen cannot show
        cp850 += static_cast<char>(byte);
        utf8.remove_prefix(c.length);
    }
    return view_ && view_->textOnScreen(cp850);
}

// --- Input ------------------------------------------------------------------

// Each input wakes the game from its nap.
int WebHost::onKeyDown(int, const EmscriptenKeyboardEvent* event, void* self) {
    const bool taken = static_cast<WebHost*>(self)->key(*event);
    pageWake();
    return taken;
}
int WebHost::onMouse(int type, const EmscriptenMouseEvent* event, void* self) {
    static_cast<WebHost*>(self)->mouse(type, *event);
    pageWake();
    return type != EMSCRIPTEN_EVENT_MOUSEMOVE;
}
int WebHost::onTouch(int type, const EmscriptenTouchEvent* event, void* self) {
    static_cast<WebHost*>(self)->touch(type, *event);
    pageWake();
    return true;  // no scrolling, zooming or mouse events made up from the touch
}

int WebHost::onBlur(int, const EmscriptenFocusEvent*, void* self) {
    static_cast<WebHost*>(self)->releaseAll();
    pageWake();
    return false;
}
// Seen again, the page shows the frame that waited.
int WebHost::onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    if (event->hidden) static_cast<WebHost*>(self)->releaseAll();
    pageWake();
    return false;
}

// True when the key is the game's (or the host's own), so that the page does
// nothing else with it.
bool WebHost::key(const EmscriptenKeyboardEvent& event) {
    if (pageHasTheKeys()) return false;
    if (isFullscreenKey(event)) {
        if (!event.repeat) pageToggleFullscreen();
        return true;
    }
    const std::string_view key = event.key;
    if (const auto dosKey = dosKeyNamed(key)) {
        waiting_.push_back({Input::Kind::Key, 0, 0, 0, dosKeyBytes(*dosKey)});
        return true;
    }
    // Ctrl with a letter is the browser's; Ctrl with Alt is AltGr on some
    // systems and types a character.
    if (event.metaKey || (event.ctrlKey && !event.altKey)) return false;
    if (const auto byte = typedCharacter(key)) {
        waiting_.push_back({Input::Kind::Key, 0, 0, 0, std::string(1, *byte)});
        return true;
    }
    return false;
}

void WebHost::mouse(int type, const EmscriptenMouseEvent& event) {
    movePointer(event.clientX, event.clientY);
    const int bit = event.button == 0 ? 1 : event.button == 2 ? 2 : 0;
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE || bit == 0) return;
    const int held = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? buttons_ | bit : buttons_ & ~bit;
    if (held == buttons_) return;  // released beside the canvas without a press on it
    buttons_ = held;
    waiting_.push_back({Input::Kind::Buttons, 0, 0, buttons_, {}});
}

// A finger is the mouse: the pointer goes where the first finger comes down
// and follows it alone, and when the last finger lifts, a tap is a left
// click there, a long press a right click and a tap with two fingers both
// buttons. A touch whose fingers strayed (a drag, a pinch) clicks nothing.
void WebHost::touch(int type, const EmscriptenTouchEvent& event) {
    switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            touchStart(event);
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            touchMove(event);
            break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            touchEnd(event);
            break;
        default:  // cancelled: the page took the touch over
            releaseAll();
            break;
    }
}

void WebHost::touchStart(const EmscriptenTouchEvent& event) {
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& finger = event.touches[i];
        if (!finger.isChanged) continue;
        if (fingers_ == 0 && fingersDown_.empty()) {  // the first finger down
            touchStartMs_ = nowMs();
            movePointer(finger.clientX, finger.clientY);
        }
        fingersDown_.push_back({finger.identifier, finger.clientX, finger.clientY});
    }
    fingers_ = std::max(fingers_, event.numTouches);
}

void WebHost::touchMove(const EmscriptenTouchEvent& event) {
    const EmscriptenTouchPoint* first = nullptr;
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& finger = event.touches[i];
        if (!finger.isChanged) continue;
        if (!first) first = &finger;
        for (const FingerDown& down : fingersDown_)
            if (down.id == finger.identifier &&
                std::max(std::labs(finger.clientX - down.clientX),
                         std::labs(finger.clientY - down.clientY)) > kTapSlopCssPx)
                touchMoved_ = true;
    }
    if (fingers_ == 1 && first) movePointer(first->clientX, first->clientY);
}

void WebHost::touchEnd(const EmscriptenTouchEvent& event) {
    int lifting = 0;
    const EmscriptenTouchPoint* changed = nullptr;
    for (int i = 0; i < event.numTouches; ++i)
        if (event.touches[i].isChanged) {
            ++lifting;
            if (!changed) changed = &event.touches[i];
        }
    if (fingers_ == 0 || event.numTouches > lifting) return;  // fingers still down
    if (!touchMoved_ && changed) {
        const int buttons = fingers_ > 1 ? 3 : nowMs() - touchStartMs_ >= kLongPressMs ? 2 : 1;
        tap(buttons, changed->clientX, changed->clientY);
    } else if (fingers_ == 1 && changed) {
        movePointer(changed->clientX, changed->clientY);
    }
    fingers_ = 0;
    fingersDown_.clear();
    touchMoved_ = false;
}

WebHost::PicturePoint WebHost::pictureAt(long clientX, long clientY) const {
    const int packed = pagePictureAt(static_cast<double>(clientX), static_cast<double>(clientY));
    return {packed & 0xFFFF, packed >> 16};
}

void WebHost::movePointer(long clientX, long clientY) {
    const PicturePoint at = pictureAt(clientX, clientY);
    waiting_.push_back({Input::Kind::Move, at.x, at.y, 0, {}});
}

// Two fingers tap where the first came down; a single finger where it
// lifts, helped onto a target it just missed.
void WebHost::tap(int buttons, long clientX, long clientY) {
    if (fingers_ == 1) {
        const PicturePoint at =
            buttons == 1 ? snapped(pictureAt(clientX, clientY)) : pictureAt(clientX, clientY);
        waiting_.push_back({Input::Kind::Move, at.x, at.y, 0, {}});
    }
    waiting_.push_back({Input::Kind::Tap, 0, 0, buttons, {}});
}

// The nearest point of the nearest target when the tap lies outside them
// all and that target lies within a finger's reach; else the tap itself.
WebHost::PicturePoint WebHost::snapped(PicturePoint tapped) const {
    if (!clickTargets_ || !view_) return tapped;
    const double reach = kFingerReachCssPx * pagePicturePixelsPerCssPixel();
    PicturePoint nearest = tapped;
    double nearestDistance = reach;
    for (const PictureArea& area : clickTargets_(*view_)) {
        const PicturePoint in{std::clamp(tapped.x, area.x1, area.x2),
                              std::clamp(tapped.y, area.y1, area.y2)};
        const double distance = std::hypot(in.x - tapped.x, in.y - tapped.y);
        if (distance == 0) return tapped;
        if (distance <= nearestDistance) nearest = in, nearestDistance = distance;
    }
    return nearest;
}

// Whatever is held is let go where the pointer stands; a touch under way
// comes to nothing.
void WebHost::releaseAll() {
    fingers_ = 0;
    fingersDown_.clear();
    touchMoved_ = false;
    if (buttons_ == 0) return;
    buttons_ = 0;
    waiting_.push_back({Input::Kind::Buttons, 0, 0, 0, {}});
}

WebHost::Delivered WebHost::deliver(InputSink& sink) {
    Delivered delivered;
    // Moves that follow each other need only the last.
    for (std::size_t i = 0; i < waiting_.size(); ++i) {
        const Input& input = waiting_[i];
        switch (input.kind) {
            case Input::Kind::Move:
                if (i + 1 < waiting_.size() && waiting_[i + 1].kind == Input::Kind::Move) continue;
                sink.onPointerMove(input.x, input.y);
                break;
            case Input::Kind::Buttons:
                sink.onButtons(input.buttons);
                break;
            case Input::Kind::Key:
                sink.onKey(input.bytes);
                delivered.key = true;
                break;
            case Input::Kind::Tap:
                if (sink.onTap(input.buttons)) delivered.key = true;
                break;
        }
        delivered.anything = true;
    }
    waiting_.clear();
    return delivered;
}

// --- Output -----------------------------------------------------------------

bool WebHost::showIfDue() {
    if (pageHidden() || !pacer_.due(nowMs())) return false;
    show();
    return true;
}

void WebHost::show() {
    renderFrame(latest_.frame(), rgba_);
    std::transform(rgba_.begin(), rgba_.end(), rgba_.begin(), toRgbaBytes);
    pageShow(rgba_.data());
    pacer_.shown(nowMs());
}

// Lets the page run until untilMs at the latest, or until the waiting frame
// is due on a page that is seen; input and the page coming into view cut the
// nap short. The browser's timers are clamped (a nap of 1 ms lasts about 4):
// the game keeps time by the clock, never by how often it polls.
void WebHost::napUntil(double untilMs) {
    const double wakeMs = pageHidden() ? untilMs : pacer_.nextMs(untilMs);
    pageNap(std::max(0.0, wakeMs - nowMs()));
}

}  // namespace zk

// The page calls this with the host it was given at start.
extern "C" EMSCRIPTEN_KEEPALIVE int zkTextOnScreen(const zk::WebHost* host, const char* utf8) {
    return host->textOnScreen(utf8);
}
