// Pictures for people rather than for the game: a contact sheet of every
// picture at twice its size, and the main screen for the README.
#pragma once

#include <filesystem>
#include <vector>

#include "studio/pictures.h"

namespace zk::studio {

// Each picture named by its file; the main screen put together from its
// three strips as the game does.
void writeContactSheet(const std::vector<Picture>& pictures, const std::filesystem::path& png);

// The main screen at its own size.
void writeMainScreenShot(const std::vector<Picture>& pictures, const std::filesystem::path& png);

}  // namespace zk::studio
