/*
 * Turns the game's rectangle tables and board geometry into the points scripts click, and sets up
 * a board or a main screen directly in the game's state. A Layout reads its two tables from a data
 * directory when it is built; its methods then take the middle of an entry, shifted by the panel's
 * corner for entries that are relative to a panel. namedPlaces gathers these points under the
 * names scripts use, and click turns a point into a command line.
 */
#include "support/layout.h"

#include "machine/dos_files.h"
#include "support/pictures.h"
#include "ui/pointer.h"

namespace zk::test {

namespace {

template <std::size_t N>
void readRects(const std::filesystem::path& data, const char* name, std::array<Rect, N>& rects) {
    const DataDirectory dir(data);
    const RecordFile file(name, dir.readAll(name), 2);
    // Entries count from 1 and take four records of 2 bytes each, so entry 2 is records 5 to 8;
    // entry 0 stays all zero.
    for (std::size_t i = 1; i < N; ++i) {
        const long n = static_cast<long>(4 * (i - 1));
        rects[i] = {file.readFixedRecord(n + 1), file.readFixedRecord(n + 2),
                    file.readFixedRecord(n + 3), file.readFixedRecord(n + 4)};
    }
}

}  // namespace

Layout::Layout(const std::filesystem::path& data) {
    readRects(data, "corboton.dat", buttons);
    readRects(data, "corcdlg.dat", dialogs);
}

Point Layout::button(int id) const {
    // Ids start at 101, which is entry 1 of the table; startOption takes the entry number itself.
    return middle(buttons[static_cast<std::size_t>(id - 100)]);
}

Point Layout::startOption(int entry) const {
    const auto panel = kStartingSidePanel.place;
    return middle(buttons[static_cast<std::size_t>(entry)], {panel.x1, panel.y1});
}

Point Layout::panelOption(int entry, int top) const {
    // Every question panel stands at the same left edge.
    return middle(dialogs[static_cast<std::size_t>(entry)], {kMenuPanel.place.x1, top});
}

Point Layout::portrait(int character) {
    const auto origin = portraitOrigin(character);
    return {origin.x + kFaceWidth / 2, origin.y + kFaceHeight / 2};
}

const Layout& gameLayout() {
    static const Layout layout;
    return layout;
}

NamedPlaces namedPlaces(const Layout& layout) {
    NamedPlaces places;
    const auto numbered = [&](const char* kind, int n, Point at) {
        places.emplace_back(kind + std::to_string(n), at);
    };
    for (int i = 1; i <= kCharacters; ++i) numbered("P", i, Layout::portrait(i));
    for (int id = 101; id <= 100 + kMainButtons; ++id) numbered("B", id, layout.button(id));
    // The table's last entry stands apart from the run of main buttons, so it is added by itself.
    numbered("B", 100 + kButtonEntries, layout.button(100 + kButtonEntries));
    for (int entry = 40; entry <= 44; ++entry) numbered("OPTION", entry, layout.startOption(entry));
    places.emplace_back("YES", kYesHalf);
    places.emplace_back("NO", kNoHalf);
    places.emplace_back("ENDTURN", kEndOfTurnMiddle);
    places.emplace_back("CENTRE", kScreenCentre);
    return places;
}

std::string where(Point at) {
    return std::to_string(at.x) + " " + std::to_string(at.y);
}

std::string click(Point at, const char* button) {
    return "click " + where(at) + " " + button + "\n";
}

void placeBoard(GameState& s) {
    for (int i = 1; i <= kCharacters; ++i) {
        s.portraitOrigin[i] = portraitOrigin(i);
    }
}

void prepareMainScreen(Game& g) {
    g.m.setGraphicsMode();
    g.m.putBlock(0, 0, patternBlock(kScreenWidth, kScreenHeight, 0), PutAction::Replace);
    g.m.mouseReset();
    switchPointer(g, Pointer::on);
    placeBoard(g.s);
    const auto card = cardOf(portraitOrigin(1));
    // The card back must have the size of a portrait's card; the flat colours 9, 1 and 2 tell it
    // and the two indicators apart.
    g.s.cardBack = solidBlock(card.width(), card.height(), 9);
    g.s.mouseIcon = solidBlock(16, 20, 1);
    g.s.clockIcon = solidBlock(16, 20, 2);
}

}  // namespace zk::test
