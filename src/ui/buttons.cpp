#include "ui/buttons.h"

#include "state/palette_roles.h"
#include "ui/pointer.h"

namespace zk {

namespace {

// Every frame drawing moves the face through a work buffer of this size.
constexpr std::size_t kFrameBufferBytes = 27000;

bool strictlyInside(int x, int y, const Rect& r) {
    return r.x1 < x && x < r.x2 && r.y1 < y && y < r.y2;
}

int portraitAt(const GameState& s, int x, int y) {
    for (int i = 1; i <= kCharacters; ++i)
        if (strictlyInside(x, y, portraitHitFrame(s.portraitOrigin[i]))) return i;
    return 0;
}

// The lower entry wins where two buttons overlap.
int buttonAt(const GameState& s, int x, int y) {
    for (int k = 1; k <= kMainButtons; ++k)
        if (strictlyInside(x, y, s.buttonTable[k])) return buttonId(k);
    return 0;
}

// The face as the frame work buffer holds it. The machine draws the pointer
// as a layer, so the face can be taken before the pointer is hidden, and a
// face too big for the buffer is refused before anything is drawn.
ImageBlock captureFace(Game& g, int x1, int y1, int x2, int y2) {
    ImageBlock face = g.m.captureBlock(x1, y1, x2, y2);
    if (face.bytes.size() > kFrameBufferBytes) throw BasicError(kIllegalFunctionCall);
    return face;
}

// The top and left edges just inside the outline.
void drawTopLeftEdges(Game& g, int x1, int y1, int x2, int y2, int colour) {
    g.m.drawLine(x1 + 1, y1 + 1, x2 - 1, y1 + 1, colour);
    g.m.drawLine(x1 + 1, y1 + 1, x1 + 1, y2 - 1, colour);
}

}  // namespace

void hitTest(Game& g) {
    const auto [x, y, buttons] = g.s.mouse;
    g.s.hitId = kBoardArea.contains(x, y) ? portraitAt(g.s, x, y) : buttonAt(g.s, x, y);
}

int pointInRect(const Game& g, int x1, int y1, int x2, int y2) {
    const auto [x, y, buttons] = g.s.mouse;
    return x1 <= x && x <= x2 && y1 <= y && y <= y2 ? 1 : 0;
}

int pointInRect(const Game& g, const Rect& r) {
    return pointInRect(g, r.x1, r.y1, r.x2, r.y2);
}

// A button's rectangle comes from its file: a frame the screen cannot hold
// is that file's fault.
void pressButton(Game& g, int entry, int dx, int dy) {
    const Rect& r = g.s.buttonTable[entry];
    namingFile(kButtonTableFile,
               [&] { drawPressedFrame(g, r.x1 + dx, r.y1 + dy, r.x2 + dx, r.y2 + dy); });
}

void releaseButton(Game& g, int entry, int dx, int dy) {
    const Rect& r = g.s.buttonTable[entry];
    namingFile(kButtonTableFile,
               [&] { drawRaisedFrame(g, r.x1 + dx, r.y1 + dy, r.x2 + dx, r.y2 + dy); });
}

void drawPressedFrame(Game& g, int x1, int y1, int x2, int y2) {
    const ImageBlock face = captureFace(g, x1 + 2, y1 + 2, x2 - 2, y2 - 2);
    const PointerHidden hidden(g);
    g.m.putBlock(x1 + 3, y1 + 3, face, PutAction::Replace);
    drawTopLeftEdges(g, x1, y1, x2, y2, kFrameDarkColour);
    // The ends of the old dark edges that the moved face leaves uncovered.
    g.m.setPixel(x2 - 1, y1 + 2, kFrameLightColour);
    g.m.setPixel(x1 + 2, y2 - 1, kFrameLightColour);
}

void drawRaisedFrame(Game& g, int x1, int y1, int x2, int y2) {
    const ImageBlock face = captureFace(g, x1 + 3, y1 + 3, x2 - 1, y2 - 1);
    const PointerHidden hidden(g);
    g.m.putBlock(x1 + 2, y1 + 2, face, PutAction::Replace);
    drawTopLeftEdges(g, x1, y1, x2, y2, kFrameLightColour);
    g.m.drawLine(x2 - 1, y2 - 1, x1 + 2, y2 - 1, kFrameDarkColour);
    g.m.drawLine(x2 - 1, y2 - 1, x2 - 1, y1 + 2, kFrameDarkColour);
}

void clickFrame(Game& g, const Rect& r) {
    drawPressedFrame(g, r.x1, r.y1, r.x2, r.y2);
    waitForRelease(g);
    drawRaisedFrame(g, r.x1, r.y1, r.x2, r.y2);
}

}  // namespace zk
