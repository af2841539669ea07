#include "ui/buttons.h"

#include "images/resources.h"
#include "ui/pointer.h"

namespace zk {

namespace {

// Inside this rectangle, corners included, only portraits are looked for.
constexpr Rect kBoardArea{23, 68, 541, 460};
constexpr int kMainScreenButtons = 37;
constexpr int kFirstButtonId = 101;

// Every frame drawing moves the face through a work buffer of this size.
constexpr std::size_t kFrameBufferBytes = 27000;

constexpr int kLight = 2;
constexpr int kDark = 8;

bool strictlyInside(int x, int y, int left, int top, int right, int bottom) {
    return left < x && x < right && top < y && y < bottom;
}

// A portrait's card, which the hit box is strict around.
bool onPortrait(const Point& origin, int x, int y) {
    return strictlyInside(x, y, origin.x - 4, origin.y - 4, origin.x + 70, origin.y + 95);
}

int portraitAt(const GameState& s, int x, int y) {
    for (int i = 1; i <= kCharacters; ++i)
        if (onPortrait(s.portraitOrigin[i], x, y)) return i;
    return 0;
}

// The lower entry wins where two buttons overlap.
int buttonAt(const GameState& s, int x, int y) {
    for (int k = 1; k <= kMainScreenButtons; ++k) {
        const Rect& r = s.buttonTable[k];
        if (strictlyInside(x, y, r.x1, r.y1, r.x2, r.y2)) return kFirstButtonId - 1 + k;
    }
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
    const bool onBoard =
        kBoardArea.x1 <= x && x <= kBoardArea.x2 && kBoardArea.y1 <= y && y <= kBoardArea.y2;
    g.s.hitId = onBoard ? portraitAt(g.s, x, y) : buttonAt(g.s, x, y);
}

int pointInRect(const Game& g, int x1, int y1, int x2, int y2) {
    const auto [x, y, buttons] = g.s.mouse;
    return x1 <= x && x <= x2 && y1 <= y && y <= y2 ? 1 : 0;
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
    switchPointer(g, "off");
    g.m.putBlock(x1 + 3, y1 + 3, face, PutAction::Replace);
    drawTopLeftEdges(g, x1, y1, x2, y2, kDark);
    // The ends of the old dark edges that the moved face leaves uncovered.
    g.m.setPixel(x2 - 1, y1 + 2, kLight);
    g.m.setPixel(x1 + 2, y2 - 1, kLight);
    switchPointer(g, "on");
}

void drawRaisedFrame(Game& g, int x1, int y1, int x2, int y2) {
    const ImageBlock face = captureFace(g, x1 + 3, y1 + 3, x2 - 1, y2 - 1);
    switchPointer(g, "off");
    g.m.putBlock(x1 + 2, y1 + 2, face, PutAction::Replace);
    drawTopLeftEdges(g, x1, y1, x2, y2, kLight);
    g.m.drawLine(x2 - 1, y2 - 1, x1 + 2, y2 - 1, kDark);
    g.m.drawLine(x2 - 1, y2 - 1, x2 - 1, y1 + 2, kDark);
    switchPointer(g, "on");
}

}  // namespace zk
