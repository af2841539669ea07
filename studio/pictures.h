// Every picture of the game as the block files under IMAGENES hold it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "machine/image_block.h"
#include "studio/characters.h"

namespace zk::studio {

struct Picture {
    std::string file;  // the name under IMAGENES
    ImageBlock block;
};

// The three strips of the main screen (Velmar1..3), the faces, the panels,
// the help pages, the icons, the hatch, the bubble and the singing strips.
std::vector<Picture> allPictures(const std::vector<Character>& characters);

// The main-screen picture's header: size, an unread record, the palette.
std::vector<std::uint8_t> mainScreenHeader();

}  // namespace zk::studio
