// The interface's furniture: text in the game's own font at any pixel,
// buttons framed exactly as the game frames them, panels, wells and wood.
#pragma once

#include <initializer_list>
#include <string_view>

#include "machine/screen.h"
#include "studio/layout.h"
#include "studio/paint.h"

namespace zk::studio {

struct TextStyle {
    int advance = 8;    // pixels from one character to the next
    bool bold = false;  // every stroke doubled one pixel to the right
    int shadow = -1;    // colour of a shadow one pixel down and right, -1 none
    int scale = 1;      // each glyph pixel drawn as a square this wide
};

// The glyphs' pixels only, so text lies over whatever is painted beneath.
void drawText(Screen& screen, int x, int y, std::string_view cp850, int colour,
              TextStyle style = {});
int textWidth(std::string_view cp850, TextStyle style = {});
// Centred in the rectangle; capitals stand in the middle of its height.
void drawTextCentred(Screen& screen, const Rect& box, std::string_view cp850, int colour,
                     TextStyle style = {});
// Lines `pitch` pixels apart, the block centred in the rectangle.
void drawLinesCentred(Screen& screen, const Rect& box,
                      std::initializer_list<std::string_view> lines, int colour, int pitch,
                      TextStyle style = {});

// A button as the game shows it raised: the outer ring in `outline` (the
// game never touches it), on the ring inside the light top and left and the
// dark bottom and right edges, stroke for stroke as drawRaisedFrame draws
// them, and the face.
void drawButton(Screen& screen, const Rect& button, int face, int outline);
// Where a button's label may go: one pixel clear of its edges, so that the
// pressed look, which moves the face, keeps the face's border plain.
constexpr Rect buttonFace(const Rect& button) {
    return button.shrunk(3);
}
// A panel's body: an outline, a raised ring and the face.
void drawRaisedPanel(Screen& screen, const Rect& panel, int face);
// A recessed well: dark top and left, light bottom and right.
void drawSunkenBox(Screen& screen, const Rect& box, int face);
// A title band across the top of a panel.
void drawTitleBar(Screen& screen, const Rect& bar, std::string_view cp850);

// A drawing surface over one rectangle of the screen, (0, 0) its corner.
inline Canvas canvasOver(Screen& screen, const Rect& area) {
    return Canvas(screen, area.x1, area.y1, area.width(), area.height());
}

// Pixel art: one string a row, a hexadecimal digit a colour index, any
// other character left as it is.
void drawPixelArt(Screen& screen, int x, int y, std::initializer_list<std::string_view> rows);

// Wood with a grain running across it.
void fillWood(Screen& screen, const Rect& area, int seed);

}  // namespace zk::studio
