/*
 * Gathers the game's pictures as named blocks by painting onto Screens and cutting rectangles out
 * of them. allPictures runs the steps in turn, each adding to one list; the singing strips come
 * from a second main screen painted with the mouths open, so they match the first in place.
 * mainScreenHeader stands apart and turns the screen's size and palette into bytes.
 */
#include "studio/pictures.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "machine/screen.h"
#include "studio/help_pages.h"
#include "studio/icons.h"
#include "studio/layout.h"
#include "studio/main_screen.h"
#include "studio/palette.h"
#include "studio/panels.h"
#include "studio/portraits.h"

namespace zk::studio {
namespace {

// A 640-pixel strip of 204 lines is the largest block the game's picture
// buffer holds; the third strip takes the last 72 lines.
constexpr int kPieceHeight = 204;

Screen paintedScreen(const std::vector<Character>& characters, bool singing) {
    Screen screen;
    std::array<std::int32_t, 16> entries{};
    for (int i = 0; i < 16; ++i) entries[static_cast<std::size_t>(i)] = paletteEntry(i);
    screen.setPalette(entries);
    paintMainScreen(screen, characters, singing);
    return screen;
}

// Both corners belong to the block, which is why addMainScreen takes 1 off a strip's bottom.
ImageBlock cut(const Screen& screen, const Rect& r) {
    return screen.captureBlock(r.x1, r.y1, r.x2, r.y2);
}

void addMainScreen(std::vector<Picture>& pictures, const std::vector<Character>& characters) {
    const Screen screen = paintedScreen(characters, false);
    // The strips cover rows 0 to 203, 204 to 407 and 408 to 479; std::min ends the last one at the
    // screen's height.
    for (int piece = 1, y = 0; y < kScreen.height(); ++piece, y += kPieceHeight)
        pictures.push_back(
            {"Velmar" + std::to_string(piece) + ".GGP",
             cut(screen, {0, y, kScreen.x2, std::min(y + kPieceHeight, kScreen.height()) - 1})});
}

void addPortraits(std::vector<Picture>& pictures, const std::vector<Character>& characters) {
    for (int i = 1; i <= kBoardColumns * kBoardRows; ++i) {
        Screen screen;
        // Painted at the origin of its own Screen, so the cut is the portrait alone. at() throws
        // when there are fewer characters than places on the board.
        paintPortrait(screen, 0, 0, characters.at(static_cast<std::size_t>(i - 1)), false);
        pictures.push_back({"pro" + std::to_string(i) + "_1.GGP",
                            cut(screen, rectAt(0, 0, kFaceWidth, kFaceHeight))});
    }
}

void addSingingStrips(std::vector<Picture>& pictures, const std::vector<Character>& characters) {
    const Screen singing = paintedScreen(characters, true);
    for (std::size_t i = 0; i < kSingingStrips.size(); ++i)
        pictures.push_back(
            {"cant" + std::to_string(i + 1) + ".GGP", cut(singing, kSingingStrips[i])});
}

}  // namespace

std::vector<Picture> allPictures(const std::vector<Character>& characters) {
    std::vector<Picture> pictures;
    addMainScreen(pictures, characters);
    addPortraits(pictures, characters);
    // The reference is not const so that the block can be moved out of the list instead of copied.
    for (PanelPicture& panel : allPanels(characters))
        pictures.push_back({std::string(panel.panel->file), std::move(panel.block)});
    for (int page = 1; page <= kHelpPageCount; ++page)
        pictures.push_back({helpPageFile(page), helpPage(page)});
    pictures.push_back({"raton.ggp", mouseIcon()});
    pictures.push_back({"reloj.ggp", clockIcon()});
    pictures.push_back({"trama.ggp", hatchPattern()});
    pictures.push_back({"bocad1.ggp", bubbleMask()});
    pictures.push_back({"bocad2.ggp", bubblePicture()});
    addSingingStrips(pictures, characters);
    return pictures;
}

std::vector<std::uint8_t> mainScreenHeader() {
    std::vector<std::int32_t> records{kScreen.width(), kScreen.height(), 0};
    for (int i = 0; i < 16; ++i) records.push_back(paletteEntry(i));
    std::vector<std::uint8_t> bytes;
    // The 19 records go out as four bytes each, lowest first: 640 becomes 80 02 00 00 in
    // hexadecimal. Casting to unsigned before the shift gives a negative value its two's
    // complement bytes.
    for (const std::int32_t v : records)
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> shift));
    return bytes;
}

}  // namespace zk::studio
