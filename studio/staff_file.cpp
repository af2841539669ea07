#include "studio/staff_file.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "machine/cp850.h"
#include "studio/phrases.h"

namespace zk::studio {
namespace {

using namespace zk::literals;

constexpr std::size_t kNameWidth = 15;
constexpr std::size_t kPhrasesPerPerson = 3;
constexpr std::string_view kPhraseKey = "frase";

struct Choice {
    std::string_view word;  // UTF-8, as the documentation writes it
    int value;
};

struct Field {
    std::string_view key;  // UTF-8, as the documentation writes it
    bool required;         // a question asks it, so it has no default
    std::vector<Choice> choices;
    void (*set)(Character&, int);
};

const std::vector<Choice> kYesNo{{"sí", 1}, {"no", 0}};
const std::vector<Choice> kColours{
    {"azul marino", 0}, {"granate", 1}, {"verde", 2}, {"gris", 3}, {"marrón", 4}};

template <typename T>
constexpr T as(int value) {
    return static_cast<T>(value);
}

// Every field but the phrases, in the order the documentation gives them.
const std::vector<Field>& fields() {
    static const std::vector<Field> table{
        {"sexo", true, {{"hombre", 1}, {"mujer", 0}}, [](Character& c, int v) { c.isMan = v; }},
        {"pelo",
         true,
         {{"negro", 0}, {"castaño", 1}, {"rubio", 2}, {"canoso", 3}, {"calvo", 4}},
         [](Character& c, int v) { c.hair = as<Hair>(v); }},
        {"ojos",
         true,
         {{"negros", 0}, {"marrones", 1}, {"azules", 2}},
         [](Character& c, int v) { c.eyes = as<Eyes>(v); }},
        {"gafas", true, kYesNo, [](Character& c, int v) { c.glasses = v; }},
        {"bigote", true, kYesNo, [](Character& c, int v) { c.moustache = v; }},
        {"barba", true, kYesNo, [](Character& c, int v) { c.beard = v; }},
        {"gordo", true, kYesNo, [](Character& c, int v) { c.fat = v; }},
        {"muy bajito", true, kYesNo, [](Character& c, int v) { c.veryShort = v; }},
        {"gracioso", true, kYesNo, [](Character& c, int v) { c.funny = v; }},
        {"veterano", true, kYesNo, [](Character& c, int v) { c.veteran = v; }},
        {"religioso", true, kYesNo, [](Character& c, int v) { c.religious = v; }},
        {"asignatura",
         true,
         {{"marías", 0}, {"ciencias", 1}, {"letras", 2}, {"religión", 3}},
         [](Character& c, int v) { c.subject = as<Subject>(v); }},
        {"piel",
         false,
         {{"clara", 0}, {"morena", 1}},
         [](Character& c, int v) { c.looks.skin = as<Skin>(v); }},
        {"cara",
         false,
         {{"ovalada", 0}, {"redonda", 1}, {"alargada", 2}, {"cuadrada", 3}, {"de corazón", 4}},
         [](Character& c, int v) { c.looks.face = as<FaceShape>(v); }},
        {"peinado",
         false,
         {{"corto", 2},
          {"con raya", 3},
          {"flequillo", 4},
          {"tupé", 5},
          {"rizado", 6},
          {"de punta", 7},
          {"engominado", 8},
          {"melena", 9},
          {"media melena", 10},
          {"moño", 11},
          {"coleta", 12},
          {"permanente", 13},
          {"ondulado", 14}},
         [](Character& c, int v) { c.looks.hair = as<HairStyle>(v); }},
        {"raya",
         false,
         {{"izquierda", 1}, {"derecha", 0}},
         [](Character& c, int v) { c.looks.partOnLeft = v; }},
        {"ropa",
         false,
         {{"traje", 0},
          {"jersey", 1},
          {"jersey de pico", 2},
          {"camisa abierta", 3},
          {"blusa", 4},
          {"collar", 5},
          {"vestido", 6},
          {"rebeca", 7},
          {"alzacuellos", 8},
          {"babero", 9},
          {"hábito", 10}},
         [](Character& c, int v) { c.looks.clothes = as<Clothes>(v); }},
        {"color de ropa", false, kColours,
         [](Character& c, int v) { c.looks.clothColour = as<ClothColour>(v); }},
        {"color de adorno", false, kColours,
         [](Character& c, int v) { c.looks.accentColour = as<ClothColour>(v); }},
        {"nariz",
         false,
         {{"recta", 0}, {"chata", 1}, {"redonda", 2}, {"larga", 3}},
         [](Character& c, int v) { c.looks.nose = as<Nose>(v); }},
        {"cejas",
         false,
         {{"rectas", 0}, {"arqueadas", 1}, {"inclinadas", 2}},
         [](Character& c, int v) { c.looks.brows = as<Brows>(v); }},
        {"párpados",
         false,
         {{"normales", 0}, {"caídos", 1}, {"vivos", 2}},
         [](Character& c, int v) { c.looks.lids = as<Lids>(v); }},
        {"mirada",
         false,
         {{"izquierda", 0}, {"al frente", 1}, {"derecha", 2}},
         [](Character& c, int v) { c.looks.gaze = as<Gaze>(v); }},
        {"boca",
         false,
         {{"normal", 0}, {"sonriente", 1}, {"pequeña", 2}},
         [](Character& c, int v) { c.looks.mouth = as<Mouth>(v); }},
        {"orejas",
         false,
         {{"pequeñas", 0}, {"grandes", 1}},
         [](Character& c, int v) { c.looks.ears = as<Ears>(v); }},
        {"montura",
         false,
         {{"redonda", 0}, {"cuadrada", 1}},
         [](Character& c, int v) { c.looks.frames = as<Frames>(v); }},
        {"tipo de bigote",
         false,
         {{"cepillo", 0}, {"morsa", 1}, {"manillar", 2}},
         [](Character& c, int v) { c.looks.moustache = as<MoustacheStyle>(v); }},
        {"tipo de barba",
         false,
         {{"cerrada", 0}, {"puntiaguda", 1}, {"corta", 2}},
         [](Character& c, int v) { c.looks.beard = as<BeardStyle>(v); }},
    };
    return table;
}

// Letter case and the accents on vowels make no difference ("Sí", "si" and
// "SI" are one word; ñ stays a letter of its own), nor do runs of blanks.
std::string folded(std::string_view cp850) {
    constexpr std::string_view kAccented = "áéíóúüÁÉÍÓÚÜÑ"_cp;
    constexpr std::string_view kPlain = "aeiouuaeiouuñ"_cp;
    std::string out;
    for (char c : cp850) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        if (const std::size_t at = kAccented.find(c); at != std::string_view::npos)
            c = kPlain[at];
        else if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        out += c;
    }
    if (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string inGuillemets(std::string_view utf8) {
    return "«" + std::string(utf8) + "»";
}

// "a, b o c"
std::string listed(const std::vector<std::string_view>& words) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i)
        text += std::string(i == 0                  ? ""
                            : i + 1 == words.size() ? " o "
                                                    : ", ") +
                std::string(words[i]);
    return text;
}

// A line's text in code page 850.
std::string lineInCp850(std::string_view utf8, int line) {
    for (std::string_view rest = utf8; !rest.empty();) {
        const Utf8Char c = decodeUtf8(rest);
        if (!c.valid)
            throw StaffFileError(line, "la línea no es texto UTF-8; guarda el fichero como UTF-8");
        if (c.code < 0x20) throw StaffFileError(line, "la línea lleva un carácter de control");
        if (cp850FromUnicode(c.code) < 0)
            throw StaffFileError(line, "el carácter " + inGuillemets(rest.substr(0, c.length)) +
                                           " no existe en el juego (no está en la página de "
                                           "códigos 850)");
        rest.remove_prefix(c.length);
    }
    return cp850FromUtf8(utf8);
}

struct Person {
    int line = 0;  // of its name
    Character character;
    std::map<std::string_view, int> lineOf;  // the line each field was given on
    std::string nameUtf8() const { return utf8FromCp850(character.name); }
};

Person startPerson(std::string_view header, int line) {
    if (header.back() != ']') throw StaffFileError(line, "falta el corchete de cierre: [nombre]");
    Person person;
    person.line = line;
    person.character.name = trimmed(header.substr(1, header.size() - 2));
    const std::string& name = person.character.name;
    if (name.empty()) throw StaffFileError(line, "falta el nombre entre los corchetes");
    if (name.size() > kNameWidth)
        throw StaffFileError(line, "el nombre " + inGuillemets(person.nameUtf8()) + " tiene " +
                                       std::to_string(name.size()) +
                                       " letras; en el juego caben 15");
    if (name.find('"') != std::string::npos)
        throw StaffFileError(line, "un nombre no puede llevar comillas (\")");
    return person;
}

std::vector<std::string_view> wordsOf(const Field& field) {
    std::vector<std::string_view> words;
    for (const Choice& choice : field.choices) words.push_back(choice.word);
    return words;
}

const Field* fieldNamed(const std::string& foldedKey) {
    for (const Field& field : fields())
        if (folded(cp850FromUtf8(field.key)) == foldedKey) return &field;
    return nullptr;
}

[[noreturn]] void refuseKey(std::string_view key, int line) {
    std::vector<std::string_view> keys;
    for (const Field& field : fields()) keys.push_back(field.key);
    keys.push_back(kPhraseKey);
    throw StaffFileError(line, inGuillemets(utf8FromCp850(key)) +
                                   " no es un dato de la plantilla; los datos son " + listed(keys));
}

void addPhrase(Person& person, std::string_view phrase, int line) {
    if (person.character.phrases.size() == kPhrasesPerPerson)
        throw StaffFileError(line, person.nameUtf8() +
                                       " ya tiene tres frases; cada persona "
                                       "dice tres");
    if (phrase.empty()) throw StaffFileError(line, "la frase está vacía");
    if (phrase.find('"') != std::string_view::npos)
        throw StaffFileError(line, "una frase no puede llevar comillas (\"); usa « »");
    if (!bubbleText(phrase))
        throw StaffFileError(line,
                             "la frase no cabe en el bocadillo: sus tres líneas llevan 9, "
                             "12 y 11 letras, y las palabras no se parten");
    person.character.phrases.emplace_back(phrase);
}

void setField(Person& person, const Field& field, std::string_view value, int line) {
    if (const auto earlier = person.lineOf.find(field.key); earlier != person.lineOf.end())
        throw StaffFileError(line, inGuillemets(field.key) + " de " + person.nameUtf8() +
                                       " ya está en la línea " + std::to_string(earlier->second));
    const std::string word = folded(value);
    for (const Choice& choice : field.choices)
        if (folded(cp850FromUtf8(choice.word)) == word) {
            field.set(person.character, choice.value);
            person.lineOf[field.key] = line;
            return;
        }
    throw StaffFileError(line, inGuillemets(std::string(field.key) + " = " + utf8FromCp850(value)) +
                                   " no vale: " + std::string(field.key) + " puede ser " +
                                   listed(wordsOf(field)));
}

void readLine(std::vector<Person>& people, std::string_view text, int line) {
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        throw StaffFileError(line,
                             "falta el signo = entre el dato y su valor, como en "
                             "«pelo = castaño»");
    if (people.empty())
        throw StaffFileError(line,
                             "cada persona empieza con su nombre entre corchetes, como "
                             "[Don Anselmo], y esta línea va antes de la primera");
    const std::string key = folded(text.substr(0, equals));
    const std::string_view value = trimmed(text.substr(equals + 1));
    if (key == kPhraseKey) return addPhrase(people.back(), value, line);
    const Field* field = fieldNamed(key);
    if (!field) refuseKey(trimmed(text.substr(0, equals)), line);
    setField(people.back(), *field, value, line);
}

bool startsWithTitle(const std::string& name, std::string_view title) {
    return folded(name).starts_with(folded(title));
}

// The clothes a person may wear: a nun her habit, a priest or a brother his
// collar, everyone else anything but these.
bool clothesFit(const Character& c) {
    const Clothes clothes = c.looks.clothes;
    if (!c.religious)
        return clothes != Clothes::Priest && clothes != Clothes::Brother &&
               clothes != Clothes::Habit;
    return c.isMan ? clothes == Clothes::Priest || clothes == Clothes::Brother
                   : clothes == Clothes::Habit;
}

// The hairstyle and the clothes by default follow the sex, the religion
// and the title; clothes given must fit them.
void fillInLooks(Person& person) {
    Character& c = person.character;
    if (!person.lineOf.contains("peinado"))
        c.looks.hair = c.isMan ? HairStyle::Crop : HairStyle::Long;
    if (!person.lineOf.contains("ropa")) {
        if (!c.religious)
            c.looks.clothes = c.isMan ? Clothes::Suit : Clothes::Blouse;
        else if (!c.isMan)
            c.looks.clothes = Clothes::Habit;
        else
            c.looks.clothes =
                startsWithTitle(c.name, "Hermano") ? Clothes::Brother : Clothes::Priest;
    } else if (!clothesFit(c)) {
        const char* fits = !c.religious ? "traje, jersey, jersey de pico, camisa abierta, blusa, "
                                          "collar, vestido o rebeca"
                           : c.isMan    ? "alzacuellos o babero"
                                        : "hábito";
        throw StaffFileError(
            person.lineOf.at("ropa"),
            "esa ropa no va con " + person.nameUtf8() + " (" + (c.isMan ? "hombre" : "mujer") +
                (c.religious ? ", religioso" : ", no religioso") + "); su ropa puede ser " + fits);
    }
}

void finishPerson(Person& person) {
    const Character& c = person.character;
    for (const Field& field : fields())
        if (field.required && !person.lineOf.contains(field.key))
            throw StaffFileError(person.line, "a " + person.nameUtf8() + " le falta " +
                                                  inGuillemets(field.key) + " (" +
                                                  listed(wordsOf(field)) + ")");
    if (c.phrases.size() != kPhrasesPerPerson)
        throw StaffFileError(person.line, person.nameUtf8() + " tiene " +
                                              std::to_string(c.phrases.size()) +
                                              (c.phrases.size() == 1 ? " frase" : " frases") +
                                              "; cada persona dice tres");
    fillInLooks(person);
}

}  // namespace

std::vector<Character> parseStaffFile(std::string_view utf8) {
    std::vector<Person> people;
    int line = 0;
    while (!utf8.empty()) {
        ++line;
        const std::size_t end = std::min(utf8.find('\n'), utf8.size());
        std::string_view raw = utf8.substr(0, end);
        utf8.remove_prefix(std::min(end + 1, utf8.size()));
        if (line == 1 && raw.starts_with("\xEF\xBB\xBF")) raw.remove_prefix(3);
        if (raw.ends_with('\r')) raw.remove_suffix(1);
        std::string blanked(raw);
        std::replace(blanked.begin(), blanked.end(), '\t', ' ');
        const std::string_view content = trimmed(blanked);
        if (content.empty() || content.front() == '#' || content.front() == ';') continue;
        const std::string text = lineInCp850(content, line);
        if (text.front() != '[') {
            readLine(people, text, line);
            continue;
        }
        if (!people.empty()) finishPerson(people.back());
        people.push_back(startPerson(text, line));
        if (people.size() > kCharacterCount)
            throw StaffFileError(
                line, "sobra " + people.back().nameUtf8() + ": en el tablero caben 28 personas");
    }
    if (!people.empty()) finishPerson(people.back());
    if (people.size() != kCharacterCount)
        throw StaffFileError(std::max(line, 1), "el fichero trae " + std::to_string(people.size()) +
                                                    " personas y el tablero necesita 28");
    std::vector<Character> characters;
    for (Person& person : people) characters.push_back(std::move(person.character));
    return characters;
}

std::vector<Character> loadStaffFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("no puedo leer " + file.string());
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    return parseStaffFile(text);
}

std::string staffFileLine(const Character& c, int question) {
    std::size_t field = 0;
    int value = 0;
    if (question == 1) {
        value = c.isMan;
    } else if (question <= 6) {
        field = 1;
        value = static_cast<int>(c.hair);
    } else if (question <= 9) {
        field = 2;
        value = static_cast<int>(c.eyes);
    } else if (question <= 17) {
        field = static_cast<std::size_t>(question - 7);
        value = answers(c, question);
    } else {
        field = 11;
        value = static_cast<int>(c.subject);
    }
    const Field& f = fields().at(field);
    for (const Choice& choice : f.choices)
        if (choice.value == value) return std::string(f.key) + " = " + std::string(choice.word);
    throw std::logic_error("a value without a word");
}

}  // namespace zk::studio
