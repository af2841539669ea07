#include "studio/staff_warnings.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <utility>

#include "characters/characters.h"
#include "machine/cp850.h"
#include "studio/staff_file.h"

namespace zk::studio {
namespace {

using namespace zk::literals;

constexpr std::size_t kSuggestions = 3;

// Names, looks and phrases do not enter into it except as far as an answer depends on them.
bool alike(const Character& a, const Character& b) {
    for (int q = 1; q <= kQuestionCount; ++q)
        if (answers(a, q) != answers(b, q)) return false;
    return true;
}

std::string nameOf(const Character& c) {
    return utf8FromCp850(c.name);
}

// The questions that ask about one attribute: the sex, the hair, the eyes,
// each yes/no attribute, the subject.
int attributeOf(int question) {
    // Each group is numbered by its first question, so 2 to 6 give 2 and 18 to 21 give 18. The
    // numbers serve only to be compared.
    if (question <= 1) return 1;
    if (question <= 6) return 2;
    if (question <= 9) return 7;
    if (question <= 17) return question;
    return 18;
}

// What a name's title says about its person, as a Spanish school writes
// it: "Srta. Lucía" is a woman and no nun, "Sor Remedios" a nun.
struct Title {
    std::string_view word;  // code page 850, lower case, as the name's first word
    bool man, religious;
};
constexpr std::array<Title, 24> kTitles{{
    {"don"_cp, true, false},     {"d."_cp, true, false},        {"sr."_cp, true, false},
    {"sr"_cp, true, false},      {"señor"_cp, true, false},     {"padre"_cp, true, true},
    {"hermano"_cp, true, true},  {"fray"_cp, true, true},       {"mosén"_cp, true, true},
    {"doña"_cp, false, false},   {"dña."_cp, false, false},     {"sra."_cp, false, false},
    {"sra"_cp, false, false},    {"srta."_cp, false, false},    {"srta"_cp, false, false},
    {"señora"_cp, false, false}, {"señorita"_cp, false, false}, {"seño"_cp, false, false},
    {"sor"_cp, false, true},     {"madre"_cp, false, true},     {"hermana"_cp, false, true},
    {"mr."_cp, true, false},     {"mrs."_cp, false, false},     {"miss"_cp, false, false},
}};

std::optional<Title> titleOf(const std::string& name) {
    std::string first = name.substr(0, name.find(' '));
    for (char& c : first)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        else if (c == "Ñ"_cp[0])
            c = "ñ"_cp[0];
    for (const Title& title : kTitles)
        if (first == title.word) return title;
    return std::nullopt;
}

// A change that the teacher could make without contradicting the person:
// a title keeps the sex (and "Sor" or "Srta." the religion, whose clothes
// the file would have to change too), and a woman is given no beard,
// moustache or bald head.
bool fitsThePerson(const Character& person, const Character& changed) {
    const std::optional<Title> title = titleOf(person.name);
    if (changed.isMan != person.isMan && title) return false;
    if (changed.religious != person.religious && title &&
        (title->religious || title->word != "don"_cp))
        return false;
    if (!changed.isMan && (changed.beard || changed.moustache || changed.hair == Hair::Bald))
        return false;
    return true;
}

// Changes to one person, each to another attribute, that tell them from
// everyone else and fit the person.
std::vector<std::string> suggestions(const std::vector<Character>& characters, std::size_t who) {
    std::vector<std::string> found;
    int lastAttribute = 0;
    for (int q = 1; q <= kQuestionCount && found.size() < kSuggestions; ++q) {
        if (attributeOf(q) == lastAttribute) continue;
        const std::optional<Character> changed = withAnswerChanged(characters[who], q);
        if (!changed || !fitsThePerson(characters[who], *changed)) continue;
        bool unique = true;
        for (std::size_t other = 0; other < characters.size(); ++other)
            if (other != who && alike(*changed, characters[other])) unique = false;
        if (!unique) continue;
        found.push_back("«" + staffFileLine(*changed, q) + "»");
        lastAttribute = attributeOf(q);
    }
    return found;
}

std::string twinWarning(const std::vector<Character>& characters, std::size_t a, std::size_t b) {
    std::string text = nameOf(characters[a]) + " y " + nameOf(characters[b]) +
                       " responden igual a las 21 preguntas: el juego tendría que adivinar "
                       "entre los dos";
    // The later person of the pair is tried first and the earlier only if no single change helps
    // there. If neither has one, the sentence ends without advice.
    for (const std::size_t who : {b, a}) {
        const std::vector<std::string> changes = suggestions(characters, who);
        if (changes.empty()) continue;
        text += ". Cambia un rasgo a " + nameOf(characters[who]) + ", por ejemplo ";
        for (std::size_t i = 0; i < changes.size(); ++i)
            text += (i == 0 ? "" : i + 1 == changes.size() ? " o " : ", ") + changes[i];
        break;
    }
    return text;
}

// Every two people who answer all 21 questions alike.
std::vector<std::pair<std::size_t, std::size_t>> twins(const std::vector<Character>& characters) {
    std::vector<std::pair<std::size_t, std::size_t>> pairs;
    for (std::size_t a = 0; a < characters.size(); ++a)
        for (std::size_t b = a + 1; b < characters.size(); ++b)
            if (alike(characters[a], characters[b])) pairs.emplace_back(a, b);
    return pairs;
}

std::string answerWord(int question, bool yes) {
    if (question == 1) return yes ? "HOMBRE" : "MUJER";
    return yes ? "sí" : "no";
}

}  // namespace

std::vector<std::string> staffWarnings(const std::vector<Character>& characters) {
    std::vector<std::string> warnings;
    for (const auto& [a, b] : twins(characters)) warnings.push_back(twinWarning(characters, a, b));
    for (int q = 1; q <= kQuestionCount; ++q) {
        const auto yes = std::count_if(characters.begin(), characters.end(),
                                       [q](const Character& c) { return answers(c, q); });
        if (yes != 0 && yes != static_cast<std::ptrdiff_t>(characters.size())) continue;
        warnings.push_back("todos responden «" + answerWord(q, yes != 0) + "» a «" +
                           utf8FromCp850(questionText(q)) +
                           "»: esa pregunta no le sirve a nadie en el juego");
    }
    return warnings;
}

std::set<std::size_t> peopleWarnedAbout(const std::vector<Character>& characters) {
    std::set<std::size_t> people;
    for (const auto& [a, b] : twins(characters)) people.insert({a, b});
    return people;
}

}  // namespace zk::studio
