#include "support/script_pieces.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "characters/characters.h"
#include "platform/cp850.h"
#include "platform/dos_files.h"
#include "support/rig.h"

namespace zk::test {

namespace fs = std::filesystem;

namespace {
const fs::path kScripts = fs::path(ZK_SOURCE_DIR) / "tests/screens/scripts";
}

std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::string buttonMiddle(int entry) {
    const std::string bytes = readText(gameDataDir() / "corboton.dat");
    const RecordFile table("corboton.dat", {bytes.begin(), bytes.end()}, 2);
    const auto corner = [&](int k) { return table.readFixedRecord(4 * (entry - 1) + k); };
    const int shift = entry >= 40 && entry <= 44;
    return std::to_string((corner(1) + corner(3)) / 2 + 200 * shift) + " " +
           std::to_string((corner(2) + corner(4)) / 2 + 150 * shift);
}

std::string piece(const std::string& name, std::map<std::string, std::string> fill) {
    std::string text = readText(kScripts / (name + ".txt"));
    if (text.empty()) ADD_FAILURE() << "no script piece " << name;
    for (int id = 101; id <= 137; ++id) fill["B" + std::to_string(id)] = buttonMiddle(id - 100);
    for (int entry = 40; entry <= 44; ++entry)
        fill["OPTION" + std::to_string(entry)] = buttonMiddle(entry);
    for (const auto& [key, value] : fill)
        for (std::size_t at; (at = text.find("{" + key + "}")) != std::string::npos;)
            text.replace(at, key.size() + 2, value);
    if (text.find('{') != std::string::npos) ADD_FAILURE() << "a place is left open in " << name;
    return text;
}

std::string portrait(int i) {
    const int x = 27 + 74 * ((i - 1) % 7), y = 72 + 98 * ((i - 1) / 7);
    return std::to_string(x + 33) + " " + std::to_string(y + 46);
}

int characterNamed(const std::string& utf8Name) {
    Rig rig;
    loadCharacterTable(rig.game);
    for (int i = 1; i <= kCharacters; ++i)
        if (utf8FromCp850(trimmedName(rig.game.s.characterTable[i])) == utf8Name) return i;
    ADD_FAILURE() << "no character is called " << utf8Name;
    return 1;
}

}  // namespace zk::test
