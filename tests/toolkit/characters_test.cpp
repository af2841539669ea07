/*
 * Checks how the character table is read from GENTE.DAT, how questions are answered from it, and
 * the texts of questions and names. Most table tests build a file from lists of 13 items, load it
 * through a rig on a temporary data directory and compare the stored fields or the answers. The
 * expected answers are worked out from the same item codes by a second route that does not touch
 * the loaded table. Characters and questions count from 1 while the test's own lists count from 0,
 * so the code shifts by one wherever the two meet.
 */
#include "characters/characters.h"

#include <gtest/gtest.h>

#include <set>

#include "machine/cp850.h"
#include "support/rig.h"

namespace zk {
namespace {

using namespace literals;
using test::Rig;
using test::TempDataDir;

using Field = std::string CharacterRecord::*;
using Items = std::vector<std::string>;

// The items in file order: name, sex, hair, eyes, eight yes or no items, subject. Item n of the
// file stands at index n - 1.
const Items kPlainCharacter = {"Otro", "H", "N", "N", "N", "N", "N", "N", "N", "N", "N", "N", "C"};

// The separator is left out as long as the text is empty, so the first item must not be empty or
// the items after it would shift by one place. Later items may be empty: "Otro", "", "N" joined by
// commas gives "Otro,,N".
std::string joined(const Items& items, const std::string& separator) {
    std::string text;
    for (const auto& item : items) text += (text.empty() ? "" : separator) + item;
    return text;
}

// A separator also follows the last item of each character, so the items of neighbours do not run
// together and the file ends with one.
std::string characterFile(const std::vector<Items>& characters, const std::string& separator) {
    std::string text;
    for (const auto& items : characters) text += joined(items, separator) + separator;
    return text;
}

// Loads a GENTE.DAT of these characters through the machine.
struct LoadedTable {
    // Both members below are already built when this body runs. The file has to be written before
    // the load, which opens it.
    explicit LoadedTable(const std::string& file) {
        dir.write("GENTE.DAT", file);
        loadCharacterTable(rig.game);
    }
    // Takes the character's number from 1, as the game's table does.
    const CharacterRecord& operator[](int c) const { return rig.game.s.characterTable[c]; }
    // Declared before the rig because members are built in this order and the rig is given this
    // directory's path. It is also destroyed after the rig.
    TempDataDir dir;
    Rig rig{"wait 3600\n", dir.path()};
};

// Names are padded with blanks or cut to 15 characters: "Hermenegildo Fernandez" keeps
// "Hermenegildo Fe". A name in quotes may hold a comma and loses the quotes. For sex, whatever is
// not exactly "H" gives MUJER, even an empty item; for the other coded items an unknown code, a
// small letter or a longer word stores no word at all.
TEST(CharacterTable, EachItemStoresItsWordPaddedOrNothing) {
    // What a field holds when no word was stored: null bytes over its full width, which differ
    // from blanks. They are built by count because a plain literal would end at the first null.
    const std::string none10(10, '\0'), none2(2, '\0'), none8(8, '\0');
    // Held as a view: clang 14 crashes on a std::string made from a
    // literal in the table itself.
    const std::string_view brown = "CASTAÑO   "_cp;
    struct Case {
        std::size_t item;
        std::string text;
        Field field;
        std::string stored;
    };
    const std::vector<Case> cases = {
        {1, "Don Anselmo", &CharacterRecord::name, "Don Anselmo    "},
        {1, "ABCDEFGHIJKLMNO", &CharacterRecord::name, "ABCDEFGHIJKLMNO"},
        {1, "Hermenegildo Fernandez", &CharacterRecord::name, "Hermenegildo Fe"},
        {1, "\"Ruiz, Sor\"", &CharacterRecord::name, "Ruiz, Sor      "},
        {2, "H", &CharacterRecord::sex, "HOMBRE"},
        {2, "M", &CharacterRecord::sex, "MUJER "},
        {2, "h", &CharacterRecord::sex, "MUJER "},
        {2, "HOMBRE", &CharacterRecord::sex, "MUJER "},
        {2, "", &CharacterRecord::sex, "MUJER "},
        {3, "N", &CharacterRecord::hair, "NEGRO     "},
        {3, "C", &CharacterRecord::hair, std::string(brown)},
        {3, "R", &CharacterRecord::hair, "RUBIO     "},
        {3, "B", &CharacterRecord::hair, "CANOSO    "},
        {3, "V", &CharacterRecord::hair, "CALVO     "},
        {3, "X", &CharacterRecord::hair, none10},
        {3, "n", &CharacterRecord::hair, none10},
        {3, "NN", &CharacterRecord::hair, none10},
        {4, "N", &CharacterRecord::eyes, "NEGROS    "},
        {4, "M", &CharacterRecord::eyes, "MARRONES  "},
        {4, "A", &CharacterRecord::eyes, "AZULES    "},
        {4, "a", &CharacterRecord::eyes, none10},
        {5, "S", &CharacterRecord::glasses, "SI"},
        {5, "N", &CharacterRecord::glasses, "NO"},
        {5, "s", &CharacterRecord::glasses, none2},
        {6, "S", &CharacterRecord::moustache, "SI"},
        {7, "S", &CharacterRecord::beard, "SI"},
        {8, "S", &CharacterRecord::fat, "SI"},
        {9, "S", &CharacterRecord::veryShort, "SI"},
        {10, "S", &CharacterRecord::funny, "SI"},
        {11, "S", &CharacterRecord::veteran, "SI"},
        {12, "S", &CharacterRecord::religious, "SI"},
        {12, "SI", &CharacterRecord::religious, none2},
        {13, "C", &CharacterRecord::subject, "CIENCIAS"},
        {13, "L", &CharacterRecord::subject, "LETRAS  "},
        {13, "M", &CharacterRecord::subject, "MARIAS  "},
        {13, "R", &CharacterRecord::subject, "RELIGION"},
        {13, "r", &CharacterRecord::subject, none8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("item " + std::to_string(c.item) + " \"" + c.text + "\"");
        // The first character carries the item; the other 27 are plain.
        Items first = kPlainCharacter;
        // Case items count from 1 as in the file, list positions from 0.
        first[c.item - 1] = c.text;
        std::vector<Items> characters(kCharacters, kPlainCharacter);
        characters[0] = first;
        const LoadedTable table(characterFile(characters, "\n"));
        EXPECT_EQ(table[1].*c.field, c.stored);
        // Catches a reader that takes too many or too few items for the first character, since the
        // second would then start at the wrong item.
        EXPECT_EQ(table[2].hair, "NEGRO     ");  // the next character is read from the next items
    }
}

// The codes of character c cycle through every known and some unknown codes
// of each item, so that 28 characters hold them all.
Items cyclingCharacter(int c) {
    static const Items sex = {"H", "M", "h", ""};
    static const Items hair = {"N", "C", "R", "B", "V", "X", "n"};
    static const Items eyes = {"N", "M", "A", "X", "m"};
    static const Items yesNo = {"S", "N", "X", "s"};
    static const Items subject = {"C", "L", "M", "R", "X", "c"};
    // The shift lets items that share a list differ within one character. For character 1 the
    // eight yes or no items become N, X, s, S, N, X, s, S.
    const auto pick = [c](const Items& codes, int shift) {
        return codes[static_cast<std::size_t>(c + shift) % codes.size()];
    };
    Items items = {"Persona " + std::to_string(c), pick(sex, 0), pick(hair, 0), pick(eyes, 0)};
    for (int f = 0; f < 8; ++f) items.push_back(pick(yesNo, f));
    items.push_back(pick(subject, 0));
    return items;
}

std::vector<Items> cyclingCharacters() {
    std::vector<Items> characters;
    // Character c lands at index c - 1.
    for (int c = 1; c <= kCharacters; ++c) characters.push_back(cyclingCharacter(c));
    return characters;
}

// The questions a character's codes answer yes, straight from the catalogue.
std::set<int> yesQuestions(const Items& items) {
    const std::vector<std::pair<std::string, int>> hair = {
        {"N", 2}, {"C", 3}, {"R", 4}, {"B", 5}, {"V", 6}};
    const std::vector<std::pair<std::string, int>> eyes = {{"N", 7}, {"M", 8}, {"A", 9}};
    const std::vector<std::pair<std::string, int>> subject = {
        {"M", 18}, {"C", 19}, {"L", 20}, {"R", 21}};
    std::set<int> yes;
    if (items[1] == "H") yes.insert(1);
    // Compares whole codes, so an unknown one such as "X" or "n" adds no question.
    const auto add = [&](const auto& codes, const std::string& item) {
        for (const auto& [code, q] : codes)
            if (item == code) yes.insert(q);
    };
    add(hair, items[2]);
    add(eyes, items[3]);
    for (int f = 0; f < 8; ++f)
        if (items[4 + static_cast<std::size_t>(f)] == "S") yes.insert(10 + f);
    add(subject, items[12]);
    return yes;
}

TEST(CharacterTable, AnswersEveryQuestionForEveryCode) {
    const auto characters = cyclingCharacters();
    const LoadedTable table(characterFile(characters, "\n"));
    for (int c = 1; c <= kCharacters; ++c) {
        const auto yes = yesQuestions(characters[static_cast<std::size_t>(c) - 1]);
        for (int q = 1; q <= kQuestions; ++q) {
            SCOPED_TRACE("character " + std::to_string(c) + ", question " + std::to_string(q));
            EXPECT_EQ(answerQuestion(table.rig.game, q, c), yes.contains(q) ? 1 : 0);
        }
    }
}

// The numbers just below and just above the catalogue give no value, which is different from the 0
// that means no.
TEST(CharacterTable, NoAnswerOutsideTheCatalogue) {
    const LoadedTable table(characterFile(cyclingCharacters(), "\n"));
    EXPECT_EQ(answerQuestion(table.rig.game, 0, 1), std::nullopt);
    EXPECT_EQ(answerQuestion(table.rig.game, 22, 1), std::nullopt);
}

// Without a load the questions still have an answer, 0 and not nullopt, so callers can ask before
// the file is read.
TEST(CharacterTable, AnUnreadTableAnswersNoToEverything) {
    Rig rig;
    for (int c = 1; c <= kCharacters; ++c)
        for (int q = 1; q <= kQuestions; ++q) ASSERT_EQ(answerQuestion(rig.game, q, c), 0);
}

// Commas, line feeds and CR LF pairs separate items alike. If a CR LF pair counted as two
// separators, empty items would appear and the fields would shift.
TEST(CharacterTable, LineLayoutDoesNotMatter) {
    const auto characters = cyclingCharacters();
    const LoadedTable byLine(characterFile(characters, "\n"));
    const LoadedTable oneLine(characterFile(characters, ","));
    const LoadedTable itemPerLine(characterFile(characters, "\r\n"));
    for (int c = 1; c <= kCharacters; ++c) {
        for (const LoadedTable* other : {&oneLine, &itemPerLine}) {
            EXPECT_EQ((*other)[c].name, byLine[c].name);
            EXPECT_EQ((*other)[c].sex, byLine[c].sex);
            EXPECT_EQ((*other)[c].hair, byLine[c].hair);
            EXPECT_EQ((*other)[c].eyes, byLine[c].eyes);
            EXPECT_EQ((*other)[c].religious, byLine[c].religious);
            EXPECT_EQ((*other)[c].subject, byLine[c].subject);
        }
    }
    EXPECT_EQ(byLine[28].name, "Persona 28     ");
}

// 364 is 28 characters times 13 items. Items beyond that are left unread without an error, while a
// file one item short fails.
TEST(CharacterTable, ReadsExactly364ItemsFromTheDataDirectory) {
    const auto characters = cyclingCharacters();
    const LoadedTable table(characterFile(characters, "\n") + "sobra,de,mas\n");
    // The file name holds two backslashes, as the errors below show it, and the trace writes each
    // of them twice.
    EXPECT_EQ(table.rig.traceLines("open"),
              std::vector<std::string>{"0 open \"C:\\\\\\\\GENTE.DAT\""});
    EXPECT_EQ(table[28].name, "Persona 28     ");

    TempDataDir dir;
    std::string short363 = characterFile(characters, ",");
    // The text ends in a comma, so the search starts one place before it and finds the comma in
    // front of the last item. Cutting after that one turns "...,s,X," into "...,s,", and the
    // closing comma must not count as an empty item 364.
    short363.resize(short363.rfind(',', short363.size() - 2) + 1);  // the last item dropped
    dir.write("GENTE.DAT", short363);
    Rig rig("wait 3600\n", dir.path());
    try {
        loadCharacterTable(rig.game);
        FAIL() << "a file of 363 items was read";
    } catch (const BasicError& e) {
        EXPECT_EQ(e.text, kInputPastEnd);
        EXPECT_EQ(e.file, "C:\\\\GENTE.DAT");
    }
}

// A missing file is told apart from a short one by the error's text; both name the same file.
TEST(CharacterTable, AMissingFileIsNotFound) {
    TempDataDir dir;
    Rig rig("wait 3600\n", dir.path());
    try {
        loadCharacterTable(rig.game);
        FAIL() << "no file, no error";
    } catch (const BasicError& e) {
        EXPECT_EQ(e.text, kFileNotFound);
        EXPECT_EQ(e.file, "C:\\\\GENTE.DAT");
    }
}

TEST(Questions, TextsAsTheStatusLineShowsThem) {
    const std::string_view texts[] = {
        "",
        "¿ ES UN HOMBRE O UNA MUJER ?"_cp,
        "¿ ES MORENO ?"_cp,
        "¿ ES CASTAÑO ?"_cp,
        "¿ ES RUBIO ?"_cp,
        "¿ ES CANOSO ?"_cp,
        "¿ ES CALVO ?"_cp,
        "¿ TIENE OJOS NEGROS ?"_cp,
        "¿ TIENE OJOS MARRONES ?"_cp,
        "¿ TIENE OJOS AZULES ?"_cp,
        "¿ LLEVA GAFAS ?"_cp,
        "¿ LLEVA BIGOTE ?"_cp,
        "¿ LLEVA BARBA ?"_cp,
        "¿ ESTA GORDO ?"_cp,
        "¿ ES MUY BAJITO ?"_cp,
        "¿ ES GRACIOSO ?"_cp,
        "¿ ES VETERANO ?"_cp,
        "¿ ES UN RELIGIOSO ?"_cp,
        "¿ ES PROFESOR DE MARIAS ?"_cp,
        "¿ ES PROFESOR DE CIENCIAS ?"_cp,
        "¿ ES PROFESOR DE LETRAS ?"_cp,
        "¿ ES PROFESOR DE RELIGION ?"_cp,
    };
    // Question 0 is included and has an empty text, which lets the index equal the question
    // number.
    for (int q = 0; q <= kQuestions; ++q) EXPECT_EQ(questionText(q), texts[q]) << "question " << q;
    EXPECT_EQ(questionText(22), "");
    // In UTF-8 the same text would take 16 bytes.
    EXPECT_EQ(questionText(3).size(), 14u);  // "Ñ" and "¿" are one byte each
}

// Blanks at the end are dropped in either form, those in front only when the second argument is
// true. A name of nothing but blanks must come out empty.
TEST(Questions, TrimmedNameDropsBlanks) {
    CharacterRecord record;
    record.name = "  Sor Remedios ";
    EXPECT_EQ(trimmedName(record), "  Sor Remedios");
    EXPECT_EQ(trimmedName(record, true), "Sor Remedios");
    record.name = std::string(15, ' ');
    EXPECT_EQ(trimmedName(record, true), "");
}

}  // namespace
}  // namespace zk
