/*
 * Builds the text of scripted runs: a piece is read from the source tree and its placeholders
 * replaced by click positions or the caller's values. Mistakes become test failures that do not
 * stop the function.
 */
#include "support/script_pieces.h"

#include <gtest/gtest.h>

#include "characters/characters.h"
#include "machine/cp850.h"
#include "support/layout.h"
#include "support/rig.h"

namespace zk::test {

std::string buttonMiddle(int entry) {
    const Layout& layout = gameLayout();
    // Entry 5 is button 105; 40 to 44 go to startOption unchanged.
    return where(entry >= 40 && entry <= 44 ? layout.startOption(entry)
                                            : layout.button(100 + entry));
}

std::string piece(const std::string& name, std::map<std::string, std::string> fill) {
    std::string text =
        readText(std::filesystem::path(ZK_SOURCE_DIR) / "tests/screens/scripts" / (name + ".txt"));
    if (text.empty()) ADD_FAILURE() << "no script piece " << name;
    // Set over the caller's values, so a named place wins over a `fill` entry of that name.
    for (const auto& [place, at] : namedPlaces()) fill[place] = where(at);
    // Each search restarts at the front, so a value holding its own {key} would loop for ever.
    for (const auto& [key, value] : fill)
        for (std::size_t at; (at = text.find("{" + key + "}")) != std::string::npos;)
            text.replace(at, key.size() + 2, value);
    if (text.find('{') != std::string::npos) ADD_FAILURE() << "a place is left open in " << name;
    return text;
}

std::string portrait(int i) {
    return where(Layout::portrait(i));
}

int characterNamed(const std::string& utf8Name) {
    Rig rig;
    loadCharacterTable(rig.game);
    // Numbers start at 1; of equal names the first is returned.
    for (int i = 1; i <= kCharacters; ++i)
        if (utf8FromCp850(trimmedName(rig.game.s.characterTable[i])) == utf8Name) return i;
    ADD_FAILURE() << "no character is called " << utf8Name;
    return 1;
}

}  // namespace zk::test
