/*
 * Turns the text of GENTE.DAT into typed characters and back, and answers the catalogue's
 * questions about them. Reading splits the text into one flat list of items, checks its length,
 * then decodes 13 items at a time through code tables that writing searches in the other
 * direction. The questions rest on the order of the enums and of the eight yes/no attributes,
 * which has to stay the same in the reader, the writer, answers and withAnswerChanged.
 */
#include "studio/characters.h"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "machine/dos_files.h"

namespace zk::studio {
namespace {

constexpr int kItemsPerCharacter = 13;
constexpr std::size_t kNameWidth = 15;

constexpr std::array<const char*, kItemsPerCharacter> kItemNames = {
    "name", "sex",        "hair",  "eyes",    "glasses",   "moustache", "beard",
    "fat",  "very short", "funny", "veteran", "religious", "subject"};

// Searched by letter when reading and by value when writing, so within one table both the letters
// and the values must be distinct.
template <typename T, std::size_t N>
using CodeTable = std::array<std::pair<char, T>, N>;

constexpr CodeTable<bool, 2> kSexCodes{{{'H', true}, {'M', false}}};
constexpr CodeTable<Hair, 5> kHairCodes{{{'N', Hair::Black},
                                         {'C', Hair::Chestnut},
                                         {'R', Hair::Blond},
                                         {'B', Hair::Grey},
                                         {'V', Hair::Bald}}};
constexpr CodeTable<Eyes, 3> kEyesCodes{
    {{'N', Eyes::Black}, {'M', Eyes::Brown}, {'A', Eyes::Blue}}};
constexpr CodeTable<bool, 2> kYesNoCodes{{{'S', true}, {'N', false}}};
constexpr CodeTable<Subject, 4> kSubjectCodes{{{'M', Subject::Marias},
                                               {'C', Subject::Sciences},
                                               {'L', Subject::Letters},
                                               {'R', Subject::Religion}}};

// Items exactly as the game reads them.
std::vector<std::string> itemsOf(std::string_view text) {
    // The text goes through the same TextFile reader under the file's name, so quotes and line
    // ends are not handled a second time here.
    TextFile file("GENTE.DAT", std::vector<std::uint8_t>(text.begin(), text.end()));
    std::vector<std::string> items;
    while (!file.atEnd()) items.push_back(file.readItem());
    return items;
}

// Reads one character's items, naming the character and item in every refusal.
class CharacterItems {
public:
    CharacterItems(const std::vector<std::string>& items, int number)
        : items_(items), number_(number) {}

    const std::string& item(int n) const {
        // Characters and items both count from 1: item 3 of character 2 is at (2 - 1) * 13 + 3 - 1
        // = 15. The index is in range because parseCharacters checks the total before it makes a
        // reader.
        return items_[static_cast<std::size_t>((number_ - 1) * kItemsPerCharacter + n - 1)];
    }

    template <typename T, std::size_t N>
    T decode(int n, const CodeTable<T, N>& codes) const {
        const std::string& code = item(n);
        // An empty code, a longer one or a lower-case letter falls through to the refusal, which
        // lists the letters that would do. As refuse does not return, no value is needed after it.
        if (code.size() == 1)
            for (const auto& [letter, value] : codes)
                if (code[0] == letter) return value;
        std::string known;
        for (const auto& entry : codes) known += entry.first;
        refuse(n, "\"" + code + "\" is not one of the codes " + known);
    }

    [[noreturn]] void refuse(int n, const std::string& why) const {
        throw std::runtime_error("GENTE.DAT, character " + std::to_string(number_) + ", item " +
                                 std::to_string(n) + " (" +
                                 kItemNames[static_cast<std::size_t>(n - 1)] + "): " + why);
    }

private:
    const std::vector<std::string>& items_;
    int number_;
};

Character parseCharacter(const CharacterItems& in) {
    Character c;
    c.name = in.item(1);
    // The length is counted in bytes, which in code page 850 is also the number of characters.
    if (c.name.empty() || c.name.size() > kNameWidth)
        in.refuse(1, "a name takes 1 to 15 bytes, not " + std::to_string(c.name.size()));
    c.isMan = in.decode(2, kSexCodes);
    c.hair = in.decode(3, kHairCodes);
    c.eyes = in.decode(4, kEyesCodes);
    // Pointers in the order of items 5 to 12, so that the counter n below moves on in step with
    // them; a change of order here would put answers in the wrong attributes.
    bool* const flags[] = {&c.glasses,   &c.moustache, &c.beard,   &c.fat,
                           &c.veryShort, &c.funny,     &c.veteran, &c.religious};
    int n = 5;
    for (bool* flag : flags) *flag = in.decode(n++, kYesNoCodes);
    c.subject = in.decode(13, kSubjectCodes);
    return c;
}

}  // namespace

std::vector<Character> parseCharacters(std::string_view cp850Text) {
    const std::vector<std::string> items = itemsOf(cp850Text);
    // 28 * 13 = 364 items. Both a shortage and a surplus are refused, since one lost or extra item
    // would shift all those after it.
    constexpr std::size_t kExpected = kCharacterCount * kItemsPerCharacter;
    if (items.size() != kExpected)
        throw std::runtime_error("GENTE.DAT holds " + std::to_string(items.size()) +
                                 " items instead of " + std::to_string(kExpected) +
                                 " (13 for each of 28 characters)");
    std::vector<Character> characters;
    for (int number = 1; number <= kCharacterCount; ++number)
        characters.push_back(parseCharacter(CharacterItems(items, number)));
    return characters;
}

std::string genteDat(const std::vector<Character>& characters) {
    // Each code brings its own leading comma, so the pieces can simply be joined: a woman with
    // black hair and brown eyes starts her line with her name and then ,M,N,M.
    const auto code = [](auto value, const auto& codes) {
        for (const auto& [letter, known] : codes)
            if (known == value) return std::string(",") + letter;
        throw std::logic_error("a value without a code");
    };
    std::string file;
    for (const Character& c : characters) {
        // Without the quotes a comma in the name would be read as the end of the item.
        file += c.name.find(',') == std::string::npos ? c.name : '"' + c.name + '"';
        file += code(c.isMan, kSexCodes) + code(c.hair, kHairCodes) + code(c.eyes, kEyesCodes);
        for (const bool flag :
             {c.glasses, c.moustache, c.beard, c.fat, c.veryShort, c.funny, c.veteran, c.religious})
            file += code(flag, kYesNoCodes);
        file += code(c.subject, kSubjectCodes) + "\r\n";
    }
    return file;
}

bool answers(const Character& character, int question) {
    const auto among = [question](int first, auto value) {
        // The enum's number is compared with the question's place in its group: question 4 is 4 -
        // 2 = 2, Hair::Blond, and question 20 is 20 - 18 = 2, Subject::Letters.
        return static_cast<int>(value) == question - first;
    };
    if (question == 1) return character.isMan;
    if (question >= 2 && question <= 6) return among(2, character.hair);
    if (question >= 7 && question <= 9) return among(7, character.eyes);
    if (question >= 10 && question <= 17) {
        const std::array flags = {character.glasses, character.moustache, character.beard,
                                  character.fat,     character.veryShort, character.funny,
                                  character.veteran, character.religious};
        return flags[static_cast<std::size_t>(question - 10)];
    }
    if (question >= 18 && question <= kQuestionCount) return among(18, character.subject);
    throw std::out_of_range("no question " + std::to_string(question) + "; they run from 1 to 21");
}

std::optional<Character> withAnswerChanged(const Character& character, int question) {
    // Asked first because it throws for a number outside 1 to 21, so the branches below can rely
    // on the range.
    const bool yes = answers(character, question);
    Character changed = character;
    // These point into the copy, so writing through them leaves the character passed in untouched.
    // Looks, photo and phrases are carried over as they were.
    const std::array flags = {&changed.glasses, &changed.moustache, &changed.beard,
                              &changed.fat,     &changed.veryShort, &changed.funny,
                              &changed.veteran, &changed.religious};
    // The order of the branches matters: 1 and 10 to 17 are dealt with before the test for yes,
    // which leaves 2 to 9 and 18 to 21 for the upper bounds at the end. Question 5 gives Hair 5 -
    // 2 = 3, Grey.
    if (question == 1)
        changed.isMan = !yes;
    else if (question >= 10 && question <= 17)
        *flags[static_cast<std::size_t>(question - 10)] = !yes;
    else if (yes)
        return std::nullopt;
    else if (question <= 6)
        changed.hair = static_cast<Hair>(question - 2);
    else if (question <= 9)
        changed.eyes = static_cast<Eyes>(question - 7);
    else
        changed.subject = static_cast<Subject>(question - 18);
    return changed;
}

}  // namespace zk::studio
