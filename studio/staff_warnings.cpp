#include "studio/staff_warnings.h"

#include <algorithm>

#include "characters/characters.h"
#include "machine/cp850.h"
#include "studio/staff_file.h"

namespace zk::studio {
namespace {

constexpr std::size_t kSuggestions = 3;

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
    if (question <= 1) return 1;
    if (question <= 6) return 2;
    if (question <= 9) return 7;
    if (question <= 17) return question;
    return 18;
}

// Changes to one person, each to another attribute, that tell them from
// everyone else.
std::vector<std::string> suggestions(const std::vector<Character>& characters, std::size_t who) {
    std::vector<std::string> found;
    int lastAttribute = 0;
    for (int q = 1; q <= kQuestionCount && found.size() < kSuggestions; ++q) {
        if (attributeOf(q) == lastAttribute) continue;
        const std::optional<Character> changed = withAnswerChanged(characters[who], q);
        if (!changed) continue;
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

std::string answerWord(int question, bool yes) {
    if (question == 1) return yes ? "HOMBRE" : "MUJER";
    return yes ? "sí" : "no";
}

}  // namespace

std::vector<std::string> staffWarnings(const std::vector<Character>& characters) {
    std::vector<std::string> warnings;
    for (std::size_t a = 0; a < characters.size(); ++a)
        for (std::size_t b = a + 1; b < characters.size(); ++b)
            if (alike(characters[a], characters[b]))
                warnings.push_back(twinWarning(characters, a, b));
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

}  // namespace zk::studio
