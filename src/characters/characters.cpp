#include "characters/characters.h"

#include <array>

#include "machine/cp850.h"

namespace zk {

using namespace literals;

namespace {

// A one-letter code of the character file and the word the record keeps.
struct Code {
    std::string_view letter;
    std::string_view word;
};

constexpr std::array kHairCodes = {Code{"N", "NEGRO"}, Code{"C", "CASTAÑO"_cp}, Code{"R", "RUBIO"},
                                   Code{"B", "CANOSO"}, Code{"V", "CALVO"}};
constexpr std::array kEyesCodes = {Code{"N", "NEGROS"}, Code{"M", "MARRONES"}, Code{"A", "AZULES"}};
constexpr std::array kYesNoCodes = {Code{"S", "SI"}, Code{"N", "NO"}};
constexpr std::array kSubjectCodes = {Code{"C", "CIENCIAS"}, Code{"L", "LETRAS"},
                                      Code{"M", "MARIAS"}, Code{"R", "RELIGION"}};

// Items 5 to 12 of a character, in the order the file gives them.
constexpr std::array kYesNoFields = {&CharacterRecord::glasses,   &CharacterRecord::moustache,
                                     &CharacterRecord::beard,     &CharacterRecord::fat,
                                     &CharacterRecord::veryShort, &CharacterRecord::funny,
                                     &CharacterRecord::veteran,   &CharacterRecord::religious};

// Every field keeps the width it was made with, so a word is cut or padded
// to the field it goes into.
void store(std::string& field, std::string_view word) {
    field = fitField(word, field.size());
}

// Only an item that is exactly one of the codes sets the field; anything
// else leaves it as it was (zero bytes, matching no answer).
template <std::size_t N>
void storeCoded(std::string& field, std::string_view item, const std::array<Code, N>& codes) {
    for (const Code& code : codes)
        if (item == code.letter) return store(field, code.word);
}

void readCharacter(TextFile& file, CharacterRecord& record) {
    store(record.name, file.readItem());
    store(record.sex, file.readItem() == "H" ? "HOMBRE" : "MUJER");
    storeCoded(record.hair, file.readItem(), kHairCodes);
    storeCoded(record.eyes, file.readItem(), kEyesCodes);
    for (auto field : kYesNoFields) storeCoded(record.*field, file.readItem(), kYesNoCodes);
    storeCoded(record.subject, file.readItem(), kSubjectCodes);
}

// A question: its text, the field it tests and the value, padded to the
// field's width, that makes the answer yes.
struct Question {
    std::string_view text;
    std::string CharacterRecord::*field;
    std::string_view yesValue;
};

constexpr std::array<Question, kQuestions + 1> kCatalogue = {{
    {},
    {"¿ ES UN HOMBRE O UNA MUJER ?"_cp, &CharacterRecord::sex, "HOMBRE"},
    {"¿ ES MORENO ?"_cp, &CharacterRecord::hair, "NEGRO     "},
    {"¿ ES CASTAÑO ?"_cp, &CharacterRecord::hair, "CASTAÑO   "_cp},
    {"¿ ES RUBIO ?"_cp, &CharacterRecord::hair, "RUBIO     "},
    {"¿ ES CANOSO ?"_cp, &CharacterRecord::hair, "CANOSO    "},
    {"¿ ES CALVO ?"_cp, &CharacterRecord::hair, "CALVO     "},
    {"¿ TIENE OJOS NEGROS ?"_cp, &CharacterRecord::eyes, "NEGROS    "},
    {"¿ TIENE OJOS MARRONES ?"_cp, &CharacterRecord::eyes, "MARRONES  "},
    {"¿ TIENE OJOS AZULES ?"_cp, &CharacterRecord::eyes, "AZULES    "},
    {"¿ LLEVA GAFAS ?"_cp, &CharacterRecord::glasses, "SI"},
    {"¿ LLEVA BIGOTE ?"_cp, &CharacterRecord::moustache, "SI"},
    {"¿ LLEVA BARBA ?"_cp, &CharacterRecord::beard, "SI"},
    {"¿ ESTA GORDO ?"_cp, &CharacterRecord::fat, "SI"},
    {"¿ ES MUY BAJITO ?"_cp, &CharacterRecord::veryShort, "SI"},
    {"¿ ES GRACIOSO ?"_cp, &CharacterRecord::funny, "SI"},
    {"¿ ES VETERANO ?"_cp, &CharacterRecord::veteran, "SI"},
    {"¿ ES UN RELIGIOSO ?"_cp, &CharacterRecord::religious, "SI"},
    {"¿ ES PROFESOR DE MARIAS ?"_cp, &CharacterRecord::subject, "MARIAS  "},
    {"¿ ES PROFESOR DE CIENCIAS ?"_cp, &CharacterRecord::subject, "CIENCIAS"},
    {"¿ ES PROFESOR DE LETRAS ?"_cp, &CharacterRecord::subject, "LETRAS  "},
    {"¿ ES PROFESOR DE RELIGION ?"_cp, &CharacterRecord::subject, "RELIGION"},
}};

bool isQuestion(int q) {
    return q >= 1 && q <= kQuestions;
}

}  // namespace

void loadCharacterTable(Game& g) {
    TextFile file = g.m.openTextFile(g.s.dataDir + "GENTE.DAT");
    for (int i = 1; i <= kCharacters; ++i) readCharacter(file, g.s.characterTable[i]);
}

std::string_view questionText(int q) {
    return isQuestion(q) ? kCatalogue[q].text : "";
}

std::optional<int> answerQuestion(const Game& g, int q, int c) {
    if (!isQuestion(q)) return std::nullopt;
    const Question& question = kCatalogue[q];
    return g.s.characterTable[c].*question.field == question.yesValue ? 1 : 0;
}

std::string trimmedName(const CharacterRecord& record, bool leading) {
    const std::string& name = record.name;
    const auto last = name.find_last_not_of(' ');
    if (last == std::string::npos) return {};
    const auto first = leading ? name.find_first_not_of(' ') : 0;
    return name.substr(first, last + 1 - first);
}

}  // namespace zk
