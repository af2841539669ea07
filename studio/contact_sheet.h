// Pictures for people rather than for the game: a contact sheet of every
// picture at twice its size, and the main screen for the README.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "studio/characters.h"
#include "studio/pictures.h"

namespace zk::studio {

// A picture on the contact sheet with its caption (code page 850): a
// portrait with its person's name, marked when a warning is about that
// person; any other picture with its file's name.
struct SheetTile {
    std::string caption;
    ImageBlock block;
    bool warned = false;
};

// The main screen put together from its three strips as the game does,
// then every other picture in turn.
std::vector<SheetTile> contactSheetTiles(const std::vector<Picture>& pictures,
                                         const std::vector<Character>& characters);

// The tiles at twice their size, each under its caption, a warned one in a
// red frame with a red caption.
void writeContactSheet(const std::vector<Picture>& pictures,
                       const std::vector<Character>& characters, const std::filesystem::path& png);

// The main screen at its own size.
void writeMainScreenShot(const std::vector<Picture>& pictures, const std::filesystem::path& png);

}  // namespace zk::studio
