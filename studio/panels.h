// The pop-up panels, each painted at the place the game shows it (so that
// the texts the game prints land on the black cells left for them) and cut
// to exactly its size.
#pragma once

#include <vector>

#include "machine/image_block.h"
#include "studio/characters.h"
#include "studio/layout.h"

namespace zk::studio {

// The five question panels: the menu, the questions, hair, eyes, subjects.
ImageBlock menuPanel();
ImageBlock questionPanel();
ImageBlock hairPanel();
ImageBlock eyesPanel();
ImageBlock subjectPanel();

ImageBlock viewerPanel();
ImageBlock startingSidePanel();
// The computer's board: every character's face in small, and the mark.
ImageBlock computerBoardPanel(const std::vector<Character>& characters);
ImageBlock scorePanel();
ImageBlock soundPanel();
ImageBlock farewellPanel();

// The pictures the panels stand for, in the order they are listed.
struct PanelPicture {
    const Panel* panel;
    ImageBlock block;
};
std::vector<PanelPicture> allPanels(const std::vector<Character>& characters);

}  // namespace zk::studio
