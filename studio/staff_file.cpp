/*
 * Turns the text of a staff file, [name] headers followed by key = value lines, into the board's
 * characters, and stops at the first mistake in it with a StaffFileError that carries the line.
 * parseStaffFile walks the lines: a header closes the person before it and starts a new one, and
 * other lines go through readLine, which changes the last person only. finishPerson then checks
 * that person as a whole and fills in defaults, so it has to run after the person's last line. The
 * table in fields() drives the parsing, the error messages and the way back from a character to a
 * line of the file. Keys and values are compared folded and in code page 850, while messages are
 * UTF-8. Photos are read from disk only by loadStaffFile, once the whole text has parsed.
 */
#include "studio/staff_file.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "machine/cp850.h"
#include "studio/photos.h"
#include "studio/phrases.h"
#include "studio/system_errors.h"

namespace zk::studio {
namespace {

using namespace zk::literals;

// Counted in code page 850, where a letter is one byte, so size() of a converted name is its
// number of letters. The message in startPerson spells out the 15 and has to change with it.
constexpr std::size_t kNameWidth = 15;
// An exact number: addPhrase refuses a fourth phrase and finishPerson refuses fewer than three.
// Their messages say "tres" in words.
constexpr std::size_t kPhrasesPerPerson = 3;
// readLine compares this key and the two below directly with a folded key, so they must be written
// in lower case, without accents and with single blanks.
constexpr std::string_view kPhraseKey = "frase";

constexpr std::string_view kPhotoKey = "foto";
constexpr std::string_view kCropKey = "encuadre";

// One word a field accepts and the number handed to the field's setter for it.
struct Choice {
    std::string_view word;  // UTF-8, as the documentation writes it
    int value;
    // An alias is accepted when reading but left out of the lists in error messages. It must come
    // after the main word with the same value, because staffFileLine takes the first match.
    bool alias = false;  // another spelling of the word before it with this value
};

// One row of the table that maps a key of the file to a member of Character. The key views a
// string literal, so Person::lineOf can hold it without a copy.
struct Field {
    std::string_view key;                   // UTF-8, as the documentation writes it
    std::vector<std::string_view> aliases;  // the other ways the key may be written
    // finishPerson refuses a person who lacks a required field. An optional one left out keeps
    // what Character starts with, except the hairstyle and the clothes, which fillInLooks chooses.
    bool required;                          // a question asks it, so it has no default
    std::vector<Choice> choices;
    // A plain function pointer, so the lambdas in the table cannot capture anything. setField
    // passes it only values taken from this field's own choices.
    void (*set)(Character&, int);
};

// fields() copies these shared lists into its table on its first call, so that call must not come
// from another file's static initialiser, which might run before they are built.
const std::vector<Choice> kYesNo{{"sí", 1}, {"no", 0}};
const std::vector<Choice> kColours{
    {"azul marino", 0}, {"granate", 1}, {"verde", 2}, {"gris", 3}, {"marrón", 4}};

// The cast checks nothing: the numbers in the table below must be those of the enumerators they
// stand for.
template <typename T>
constexpr T as(int value) {
    return static_cast<T>(value);
}

// Every field but the phrases, in the order the documentation gives them.
const std::vector<Field>& fields() {
    // The order of the first twelve rows is also a contract with staffFileLine, which finds them
    // by position: row 0 is the sex, 1 the hair, 2 the eyes, 3 to 10 the yes or no fields and 11
    // the subject. A new row goes after these. The table is built once and never changes, so
    // pointers to its rows stay valid.
    static const std::vector<Field> table{
        {"sexo", {}, true, {{"hombre", 1}, {"mujer", 0}}, [](Character& c, int v) { c.isMan = v; }},
        {"pelo",
         {},
         true,
         {{"negro", 0},
          {"castaño", 1},
          {"rubio", 2},
          {"canoso", 3},
          {"calvo", 4},
          {"moreno", 0, true},
          {"morena", 0, true},
          {"castaña", 1, true},
          {"rubia", 2, true},
          {"canosa", 3, true},
          {"calva", 4, true}},
         [](Character& c, int v) { c.hair = as<Hair>(v); }},
        {"ojos",
         {},
         true,
         {{"negros", 0}, {"marrones", 1}, {"azules", 2}},
         [](Character& c, int v) { c.eyes = as<Eyes>(v); }},
        {"gafas", {}, true, kYesNo, [](Character& c, int v) { c.glasses = v; }},
        {"bigote", {}, true, kYesNo, [](Character& c, int v) { c.moustache = v; }},
        {"barba", {}, true, kYesNo, [](Character& c, int v) { c.beard = v; }},
        {"gordo", {"gorda"}, true, kYesNo, [](Character& c, int v) { c.fat = v; }},
        {"muy bajito",
         {"muy bajita", "bajito", "bajita"},
         true,
         kYesNo,
         [](Character& c, int v) { c.veryShort = v; }},
        {"gracioso", {"graciosa"}, true, kYesNo, [](Character& c, int v) { c.funny = v; }},
        {"veterano", {"veterana"}, true, kYesNo, [](Character& c, int v) { c.veteran = v; }},
        {"religioso", {"religiosa"}, true, kYesNo, [](Character& c, int v) { c.religious = v; }},
        {"asignatura",
         {},
         true,
         {{"marías", 0}, {"ciencias", 1}, {"letras", 2}, {"religión", 3}},
         [](Character& c, int v) { c.subject = as<Subject>(v); }},
        {"piel",
         {},
         false,
         {{"clara", 0}, {"morena", 1}},
         [](Character& c, int v) { c.looks.skin = as<Skin>(v); }},
        {"cara",
         {},
         false,
         {{"ovalada", 0}, {"redonda", 1}, {"alargada", 2}, {"cuadrada", 3}, {"de corazón", 4}},
         [](Character& c, int v) { c.looks.face = as<FaceShape>(v); }},
        {"peinado",
         {},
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
         {},
         false,
         {{"izquierda", 1}, {"derecha", 0}},
         [](Character& c, int v) { c.looks.partOnLeft = v; }},
        {"ropa",
         {},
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
        {"color de ropa",
         {},
         false,
         kColours,
         [](Character& c, int v) { c.looks.clothColour = as<ClothColour>(v); }},
        {"color de adorno",
         {},
         false,
         kColours,
         [](Character& c, int v) { c.looks.accentColour = as<ClothColour>(v); }},
        {"nariz",
         {},
         false,
         {{"recta", 0}, {"chata", 1}, {"redonda", 2}, {"larga", 3}},
         [](Character& c, int v) { c.looks.nose = as<Nose>(v); }},
        {"cejas",
         {},
         false,
         {{"rectas", 0}, {"arqueadas", 1}, {"inclinadas", 2}},
         [](Character& c, int v) { c.looks.brows = as<Brows>(v); }},
        {"párpados",
         {},
         false,
         {{"normales", 0}, {"caídos", 1}, {"vivos", 2}},
         [](Character& c, int v) { c.looks.lids = as<Lids>(v); }},
        {"mirada",
         {},
         false,
         {{"izquierda", 0}, {"al frente", 1}, {"derecha", 2}},
         [](Character& c, int v) { c.looks.gaze = as<Gaze>(v); }},
        {"boca",
         {},
         false,
         {{"normal", 0}, {"sonriente", 1}, {"pequeña", 2}},
         [](Character& c, int v) { c.looks.mouth = as<Mouth>(v); }},
        {"orejas",
         {},
         false,
         {{"pequeñas", 0}, {"grandes", 1}},
         [](Character& c, int v) { c.looks.ears = as<Ears>(v); }},
        {"montura",
         {},
         false,
         {{"redonda", 0}, {"cuadrada", 1}},
         [](Character& c, int v) { c.looks.frames = as<Frames>(v); }},
        {"tipo de bigote",
         {},
         false,
         {{"cepillo", 0}, {"morsa", 1}, {"manillar", 2}},
         [](Character& c, int v) { c.looks.moustache = as<MoustacheStyle>(v); }},
        {"tipo de barba",
         {},
         false,
         {{"cerrada", 0}, {"puntiaguda", 1}, {"corta", 2}},
         [](Character& c, int v) { c.looks.beard = as<BeardStyle>(v); }},
    };
    return table;
}

// Letter case and the accents on vowels make no difference ("Sí", "si" and
// "SI" are one word; ñ stays a letter of its own), nor do runs of blanks.
std::string folded(std::string_view cp850) {
    // The two strings pair up by position. This works because _cp turns each character into one
    // byte; in UTF-8 the offsets would not line up. The last pair only lowers the case of Ñ, which
    // keeps it apart from n.
    constexpr std::string_view kAccented = "áéíóúüÁÉÍÓÚÜàèìòùâêîôûäëïöÀÈÌÒÙÂÊÎÔÛÄËÏÖÑ"_cp;
    constexpr std::string_view kPlain = "aeiouuaeiouuaeiouaeiouaeioaeiouaeiouaeioñ"_cp;
    static_assert(kAccented.size() == kPlain.size());
    std::string out;
    for (char c : cp850) {
        // Drops leading blanks and all but the first of a run, so "  MUY   Bajito " comes out as
        // "muy bajito" once the one blank that may be left at the end is removed below.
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

// Two names the viewer would show as one: equal once case, accents and
// blanks are set aside.
std::string nameKey(std::string_view cp850) {
    // "Don Anselmo" and "DONANSELMO" both become "donanselmo".
    std::string key = folded(cp850);
    std::erase(key, ' ');
    return key;
}

std::string_view trimmed(std::string_view text) {
    // Only spaces are cut, since parseStaffFile has already turned tabs into spaces. The result is
    // a view into the argument and lives no longer than it does. Text of blanks alone returns
    // early, because substr would throw on npos.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string inGuillemets(std::string_view utf8) {
    // The argument must already be UTF-8: text held in code page 850 goes through utf8FromCp850
    // first, or the message would mix two encodings.
    return "«" + std::string(utf8) + "»";
}

// "a, b o c"
std::string listed(const std::vector<std::string_view>& words) {
    // The last word is joined with " o " and the ones between with commas, so two words give "a o
    // b" and a single word stands alone.
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i)
        text += std::string(i == 0                  ? ""
                            : i + 1 == words.size() ? " o "
                                                    : ", ") +
                std::string(words[i]);
    return text;
}

// ---- Characters ----

// "U+00A0"
std::string codeOf(char32_t code) {
    constexpr std::string_view kDigits = "0123456789ABCDEF";
    std::string hex;
    // Takes the lowest hexadecimal digit first and puts each new one in front, going on to at
    // least four: 0xA0 yields 0, A, 0, 0 and so "00A0". Codes above 0xFFFF get as many digits as
    // they need.
    for (char32_t rest = code; rest != 0 || hex.size() < 4; rest >>= 4)
        hex.insert(hex.begin(), kDigits[rest & 15]);
    return "U+" + hex;
}

// Characters an editor shows as nothing or as a blank, which a teacher
// cannot see to delete: a space copied from a web page or a word processor.
struct Invisible {
    // Both ends belong to the range; a single character has the same code twice.
    char32_t first, last;
    std::string_view name;
};
// The byte order mark in the last row is one found inside the text: parseStaffFile takes off the
// one that may open the file before this table is consulted.
constexpr std::array<Invisible, 15> kInvisible{{
    {0x00A0, 0x00A0, "espacio duro"},
    {0x00AD, 0x00AD, "guion invisible"},
    {0x2000, 0x200A, "espacio de imprenta"},
    {0x200B, 0x200B, "espacio de anchura cero"},
    {0x200C, 0x200C, "separador invisible"},
    {0x200D, 0x200D, "unión invisible"},
    {0x200E, 0x200F, "marca de dirección del texto"},
    {0x2028, 0x2029, "separador de línea"},
    {0x202A, 0x202E, "marca de dirección del texto"},
    {0x202F, 0x202F, "espacio duro estrecho"},
    {0x205F, 0x205F, "espacio matemático"},
    {0x2060, 0x2060, "unión de palabras invisible"},
    {0x2066, 0x2069, "marca de dirección del texto"},
    {0x3000, 0x3000, "espacio ideográfico"},
    {0xFEFF, 0xFEFF, "marca de orden de bytes"},
}};

// An empty result means that the character is not one of the invisible ones. A tab counts as a
// control character here, and refuseInvisible makes the exception for it.
std::string_view invisibleName(char32_t code) {
    if (code < 0x20 || (code >= 0x7F && code <= 0x9F)) return "carácter de control";
    for (const Invisible& i : kInvisible)
        if (code >= i.first && code <= i.last) return i.name;
    return {};
}

// What to write instead of a character a word processor puts for its own.
std::string_view replacementFor(char32_t code) {
    // The answer continues the sentence that inCp850 builds, hence the leading semicolon, and it
    // is empty when there is nothing to suggest.
    switch (code) {
        case 0x2018:
        case 0x2019:
            return "; escribe el apóstrofo ' en su lugar";
        case 0x201C:
        case 0x201D:
            return "; en una frase, escribe « » en su lugar";
        case 0x2013:
        case 0x2014:
            return "; escribe el guion - en su lugar";
        case 0x2026:
            return "; escribe tres puntos ... en su lugar";
        default:
            return "";
    }
}

// Every character of a line is UTF-8 and none is invisible; a tab is a
// blank. Columns count characters from 1.
void refuseInvisible(std::string_view raw, int line) {
    // Runs on the whole line, comments included, before any other step decodes it, so later
    // functions can count on valid UTF-8. The column advances once per character, not per byte: in
    // "sí x" the x is in column 4 although it is the fifth byte.
    int column = 1;
    for (std::string_view rest = raw; !rest.empty(); ++column) {
        const Utf8Char c = decodeUtf8(rest);
        if (!c.valid)
            throw StaffFileError(line, "la línea no es texto UTF-8 (en la columna " +
                                           std::to_string(column) +
                                           "); guarda el fichero como UTF-8");
        if (const std::string_view name = invisibleName(c.code); !name.empty() && c.code != '\t')
            throw StaffFileError(line, "hay un " + codeOf(c.code) + " (" + std::string(name) +
                                           ") en la columna " + std::to_string(column) +
                                           ", un carácter que no se ve: bórralo y, si hacía "
                                           "falta, escribe en su lugar un espacio normal");
        rest.remove_prefix(c.length);
    }
}

// A part of a line that starts at `column`, in code page 850.
std::string inCp850(std::string_view utf8, int line, int column) {
    // Each character is looked up before the conversion at the end, so a character the game lacks
    // is reported with its column instead of reaching cp850FromUtf8. `column` is a copy, advanced
    // along with the text.
    for (std::string_view rest = utf8; !rest.empty(); ++column) {
        const Utf8Char c = decodeUtf8(rest);
        if (cp850FromUnicode(c.code) < 0)
            throw StaffFileError(line, "el carácter " + inGuillemets(rest.substr(0, c.length)) +
                                           " (" + codeOf(c.code) + ", en la columna " +
                                           std::to_string(column) +
                                           ") no existe en el juego (no está en la página de "
                                           "códigos 850)" +
                                           std::string(replacementFor(c.code)));
        rest.remove_prefix(c.length);
    }
    return cp850FromUtf8(utf8);
}

// The column of the character at byte `offset` of a line.
int columnAt(std::string_view utf8, std::size_t offset) {
    int column = 1;
    // Counts the characters that start before the offset, so offset 0 gives column 1 and an offset
    // past the end is held at the end. The minimum step of one byte keeps the loop moving even if
    // a decoded length were 0.
    for (std::size_t at = 0; at < std::min(offset, utf8.size()); ++column)
        at += std::max<std::size_t>(decodeUtf8(utf8.substr(at)).length, 1);
    return column;
}

// ---- People ----

struct Person {
    // A person while being read: the character so far, plus the line numbers that the error
    // messages and the defaults need.
    int line = 0;  // of its name
    Character character;
    // Keyed by the table's own key even when an alias was written, so "gorda" after "gordo" counts
    // as given twice. It also tells a value that was given from a default, which the character
    // alone cannot. Phrases are not recorded here.
    std::map<std::string_view, int> lineOf;  // the line each field was given on
    // 0 as long as no line has followed the third phrase.
    int firstLineAfterPhrases = 0;           // once the three phrases are in
    std::string nameUtf8() const { return utf8FromCp850(character.name); }
};

// For a field given twice: after a person's three phrases a field most
// likely begins the next person, whose name was lost.
std::string missingNameHint(const Person& person) {
    if (person.firstLineAfterPhrases == 0) return "";
    return ". Si en la línea " + std::to_string(person.firstLineAfterPhrases) +
           " empieza otra persona, falta su nombre entre corchetes, como [Don Anselmo], justo "
           "antes de esa línea";
}

std::string givenTwice(const Person& person, std::string_view key, int earlier) {
    return inGuillemets(key) + " de " + person.nameUtf8() + " ya está en la línea " +
           std::to_string(earlier) + missingNameHint(person);
}

// A comment after a name or a value: the file's comments take a line.
std::string commentHint(std::string_view comment) {
    // The comment arrives in code page 850, as cut from a converted header or value.
    return "un comentario va en su propia línea: pasa " + inGuillemets(utf8FromCp850(comment)) +
           " a la línea de antes, o bórralo";
}

// Expects a header that starts with '[', trimmed and already in code page 850. The first ']'
// closes the name, so a name cannot contain one.
Person startPerson(std::string_view header, int line) {
    const std::size_t close = header.find(']');
    if (close == std::string_view::npos)
        throw StaffFileError(line, "falta el corchete de cierre: [nombre]");
    if (const std::string_view after = trimmed(header.substr(close + 1)); !after.empty()) {
        if (after.front() == '#' || after.front() == ';')
            throw StaffFileError(line, commentHint(after));
        throw StaffFileError(line, "después del corchete de cierre sobra " +
                                       inGuillemets(utf8FromCp850(after)) +
                                       "; el nombre va entero entre los corchetes");
    }
    Person person;
    person.line = line;
    // In "[Don Anselmo]" the closing bracket is at 12, so the 11 characters from 1 on are taken.
    // They are copied into the character, because the header views a temporary string that is gone
    // once the caller's statement ends.
    person.character.name = trimmed(header.substr(1, close - 1));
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

// Called before the new person joins the list; otherwise the person would be found equal to
// itself.
void refuseSameName(const std::vector<Person>& people, const Person& person) {
    for (const Person& other : people)
        if (nameKey(other.character.name) == nameKey(person.character.name))
            throw StaffFileError(person.line,
                                 inGuillemets(person.nameUtf8()) + " y " +
                                     inGuillemets(other.nameUtf8()) + ", de la línea " +
                                     std::to_string(other.line) +
                                     ", son el mismo nombre para el juego (que no distingue "
                                     "mayúsculas, tildes ni espacios): el visor mostraría dos "
                                     "personas iguales; cambia uno de los dos");
}

// The main words in table order, as shown in messages; aliases are left out.
std::vector<std::string_view> wordsOf(const Field& field) {
    std::vector<std::string_view> words;
    for (const Choice& choice : field.choices)
        if (!choice.alias) words.push_back(choice.word);
    return words;
}

// Only the table's word is folded here: the second argument must have been through folded()
// already, or accents and capitals in it would never match.
bool spelledAs(std::string_view utf8Word, const std::string& foldedWord) {
    return folded(cp850FromUtf8(utf8Word)) == foldedWord;
}

// Finds a row by its key or one of its aliases and returns null for an unknown key. The phrase,
// photo and crop keys are not in the table, so readLine has to deal with them first.
const Field* fieldNamed(const std::string& foldedKey) {
    for (const Field& field : fields()) {
        if (spelledAs(field.key, foldedKey)) return &field;
        for (const std::string_view alias : field.aliases)
            if (spelledAs(alias, foldedKey)) return &field;
    }
    return nullptr;
}

// Takes the key in code page 850 and lists the table's keys followed by the three free ones. As it
// never returns, readLine can use its field pointer right after the call.
[[noreturn]] void refuseKey(std::string_view key, int line) {
    std::vector<std::string_view> keys;
    for (const Field& field : fields()) keys.push_back(field.key);
    for (const std::string_view free : {kPhraseKey, kPhotoKey, kCropKey}) keys.push_back(free);
    throw StaffFileError(line, inGuillemets(utf8FromCp850(key)) +
                                   " no es un dato de la plantilla; los datos son " + listed(keys));
}

// A sentence that does not fit, with its first word that finds no room.
std::string misfitMessage(std::string_view phrase) {
    const std::optional<BubbleMisfit> misfit = bubbleMisfit(phrase);
    const std::string word = inGuillemets(utf8FromCp850(misfit ? misfit->word : ""));
    std::string text =
        "la frase no cabe en el bocadillo: sus tres líneas llevan 9, 12 y 11 letras, y las "
        "palabras no se parten; ";
    if (!misfit || misfit->line == 0)
        return text + word + " tiene " + std::to_string(misfit ? misfit->word.size() : 0) +
               " letras y no cabe en ninguna: usa una palabra más corta";
    text += word + " ya no cabe en la tercera línea";
    if (!misfit->lineHolds.empty())
        text += ", que lleva " + inGuillemets(utf8FromCp850(misfit->lineHolds));
    return text + ": acorta la frase";
}

// The count is checked first, so a fourth phrase is reported as one too many even if it is also
// empty or too long. That is the case where the hint about a lost name helps.
void addPhrase(Person& person, std::string_view phrase, int line) {
    if (person.character.phrases.size() == kPhrasesPerPerson)
        throw StaffFileError(line, person.nameUtf8() +
                                       " ya tiene tres frases; cada persona dice "
                                       "tres" +
                                       missingNameHint(person));
    if (phrase.empty()) throw StaffFileError(line, "la frase está vacía");
    if (phrase.find('"') != std::string_view::npos)
        throw StaffFileError(line, "una frase no puede llevar comillas (\"); usa « »");
    if (!bubbleText(phrase)) throw StaffFileError(line, misfitMessage(phrase));
    person.character.phrases.emplace_back(phrase);
}

// A field given twice is refused even if both values agree.
void setField(Person& person, const Field& field, std::string_view value, int line) {
    if (const auto earlier = person.lineOf.find(field.key); earlier != person.lineOf.end())
        throw StaffFileError(line, givenTwice(person, field.key, earlier->second));
    // None of the words in the table contains '#' or ';', so either one marks a comment: "sí #
    // nota" gets the advice to move "# nota" to a line of its own.
    if (const std::size_t comment = value.find_first_of("#;"); comment != std::string_view::npos)
        throw StaffFileError(line, commentHint(value.substr(comment)));
    const std::string word = folded(value);
    // Aliases match here too: "morena" for the hair stores the same 0 as "negro".
    for (const Choice& choice : field.choices)
        if (spelledAs(choice.word, word)) {
            field.set(person.character, choice.value);
            // Recorded only after the value was accepted, and under the table's key, which
            // outlives the person.
            person.lineOf[field.key] = line;
            return;
        }
    throw StaffFileError(line, inGuillemets(std::string(field.key) + " = " + utf8FromCp850(value)) +
                                   " no vale: " + std::string(field.key) + " puede ser " +
                                   listed(wordsOf(field)));
}

// The photo's file and its crop may come in either order, so whichever line is first creates the
// Photo and the other completes it.
Photo& photoOf(Person& person) {
    if (!person.character.photo) person.character.photo.emplace();
    return *person.character.photo;
}

// The file name stays in UTF-8 and is not searched for comments, so it may contain '#' or
// characters outside code page 850. The file is not opened here.
void setPhoto(Person& person, std::string_view fileUtf8, int line) {
    if (const auto earlier = person.lineOf.find(kPhotoKey); earlier != person.lineOf.end())
        throw StaffFileError(line, givenTwice(person, kPhotoKey, earlier->second));
    if (fileUtf8.empty())
        throw StaffFileError(line, "falta el fichero de la foto, como «foto = fotos/anselmo.jpg»");
    Photo& photo = photoOf(person);
    photo.file = fileUtf8;
    photo.line = line;
    person.lineOf[kPhotoKey] = line;
}

// "x, y, ancho, alto", four whole numbers.
std::optional<PhotoCrop> cropFrom(std::string_view text) {
    std::array<int, 4> numbers{};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::size_t comma = std::min(text.find(','), text.size());
        const std::string_view number = trimmed(text.substr(0, comma));
        // Digits alone are accepted, so signs and decimals fail, and at most six of them, so stoi
        // cannot overflow.
        if (number.empty() || number.size() > 6 ||
            number.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        numbers[i] = std::stoi(std::string(number));
        // The text ran out before the fourth number: "1, 2, 3" stops here at its third.
        if (comma == text.size() && i + 1 < numbers.size()) return std::nullopt;
        text.remove_prefix(std::min(comma + 1, text.size()));
    }
    // Refuses text left after the fourth number, as in "1, 2, 3, 4, 5", and an empty width or
    // height. The x and y may be 0, the photo's left and top edges.
    if (!trimmed(text).empty() || numbers[2] == 0 || numbers[3] == 0) return std::nullopt;
    return PhotoCrop{numbers[0], numbers[1], numbers[2], numbers[3]};
}

// A crop is scaled to the portrait whole, so it keeps the portrait's
// proportions, give or take a tenth.
void refuseOutOfProportion(const PhotoCrop& crop, int line) {
    // The two ratios are compared by cross-multiplying, which avoids fractions. With wide = 110
    // and tall = 100 the test passes, as 1100 <= 1100; with 111 it fails, as 1110 > 1100. The
    // second half of the test does the same for a crop that is too tall.
    const long wide = static_cast<long>(crop.width) * kFaceHeight;
    const long tall = static_cast<long>(crop.height) * kFaceWidth;
    if (10 * wide <= 11 * tall && 10 * tall <= 11 * wide) return;
    // Adding half the divisor rounds to the nearest whole number: 10 by 4 gives (10 + 2) / 4 = 3.
    const auto rounded = [](long a, long b) { return std::to_string((a + b / 2) / b); };
    throw StaffFileError(
        line, "un encuadre de " + std::to_string(crop.width) + "×" + std::to_string(crop.height) +
                  " no tiene las proporciones del retrato (" + std::to_string(kFaceWidth) + "×" +
                  std::to_string(kFaceHeight) + "): con ese ancho, el alto sería " +
                  rounded(static_cast<long>(crop.width) * kFaceHeight, kFaceWidth) +
                  ", y con ese alto, el ancho sería " +
                  rounded(static_cast<long>(crop.height) * kFaceWidth, kFaceHeight));
}

// The photo is not open yet, so the crop is held against the portrait's proportions but not
// against the photo's size. Its line is kept for finishPerson, which reports a crop without a
// photo there.
void setCrop(Person& person, std::string_view value, int line) {
    if (const auto earlier = person.lineOf.find(kCropKey); earlier != person.lineOf.end())
        throw StaffFileError(line, givenTwice(person, kCropKey, earlier->second));
    const std::optional<PhotoCrop> crop = cropFrom(value);
    if (!crop)
        throw StaffFileError(line, inGuillemets("encuadre = " + utf8FromCp850(value)) +
                                       " no vale: el encuadre son cuatro números enteros "
                                       "separados por comas, x, y, ancho y alto, en píxeles de "
                                       "la foto, como «encuadre = 120, 40, 201, 276»");
    refuseOutOfProportion(*crop, line);
    Photo& photo = photoOf(person);
    photo.crop = crop;
    photo.cropLine = line;
    person.lineOf[kCropKey] = line;
}

// `text` is a trimmed line without tabs and `column` is where it starts in the file. The first '='
// separates key from value, so a phrase may contain further ones.
void readLine(std::vector<Person>& people, std::string_view text, int line, int column) {
    const std::size_t equals = text.find('=');
    if (equals == std::string_view::npos)
        throw StaffFileError(line,
                             "falta el signo = entre el dato y su valor, como en "
                             "«pelo = castaño»");
    if (people.empty())
        throw StaffFileError(line,
                             "cada persona empieza con su nombre entre corchetes, como "
                             "[Don Anselmo], y esta línea va antes de la primera");
    Person& person = people.back();
    // Noted before the line is handled, so that an error about this very line can already give the
    // hint. The test for 0 keeps the first such line.
    if (person.character.phrases.size() == kPhrasesPerPerson && person.firstLineAfterPhrases == 0)
        person.firstLineAfterPhrases = line;
    const std::string_view keyText = trimmed(text.substr(0, equals));
    const std::string key = folded(inCp850(keyText, line, column));
    // With nothing after the '=' the search gives npos, which is held at the end of the text, and
    // the value comes out empty.
    const std::size_t valueStart = std::min(text.find_first_not_of(' ', equals + 1), text.size());
    const std::string_view valueUtf8 = trimmed(text.substr(valueStart));
    // Must stay ahead of the conversion below, which would refuse a file name with characters the
    // game does not have.
    if (key == kPhotoKey) return setPhoto(person, valueUtf8, line);
    // Both columns count from 1, so one is taken off. In "  pelo = rubio" the text starts at
    // column 3 and the value is its 8th character: 3 + 8 - 1 = 10.
    const int valueColumn = column + columnAt(text, valueStart) - 1;
    const std::string value = inCp850(valueUtf8, line, valueColumn);
    if (key == kPhraseKey) return addPhrase(person, value, line);
    if (key == kCropKey) return setCrop(person, value, line);
    const Field* field = fieldNamed(key);
    if (!field) refuseKey(cp850FromUtf8(keyText), line);
    setField(person, *field, value, line);
}

// Both sides are folded, so "HERMANO Luis" also starts with the title "Hermano".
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
    // Needs the sex and the religion, so finishPerson calls it after checking the required fields.
    // Whether a look was given is asked of lineOf, since a default value in the character looks
    // the same as a chosen one.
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
        // These lists repeat in words what clothesFit allows and must change together with it.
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

// Reports the first required field missing, in table order and at the line of the person's name,
// because the missing one has no line of its own.
void finishPerson(Person& person) {
    const Character& c = person.character;
    for (const Field& field : fields())
        if (field.required && !person.lineOf.contains(field.key))
            throw StaffFileError(person.line, "a " + person.nameUtf8() + " le falta " +
                                                  inGuillemets(field.key) + " (" +
                                                  listed(wordsOf(field)) + ")");
    // Only too few can get this far, since addPhrase stops at the fourth.
    if (c.phrases.size() != kPhrasesPerPerson)
        throw StaffFileError(person.line, person.nameUtf8() + " tiene " +
                                              std::to_string(c.phrases.size()) +
                                              (c.phrases.size() == 1 ? " frase" : " frases") +
                                              "; cada persona dice tres");
    // A Photo without a file can only come from setCrop, so cropLine is set and is the right line
    // to report.
    if (c.photo && c.photo->file.empty())
        throw StaffFileError(c.photo->cropLine,
                             "hay «encuadre» pero no «foto»: el encuadre dice qué parte de la "
                             "foto de " +
                                 person.nameUtf8() + " es su retrato; añade «foto = FICHERO»");
    fillInLooks(person);
}

}  // namespace

// Returns exactly kCharacterCount characters in the order of the file, or throws.
std::vector<Character> parseStaffFile(std::string_view utf8) {
    std::vector<Person> people;
    int line = 0;
    while (!utf8.empty()) {
        // Counted before any line is skipped, so blank lines and comments keep the numbers in step
        // with an editor's.
        ++line;
        const std::size_t end = std::min(utf8.find('\n'), utf8.size());
        std::string_view raw = utf8.substr(0, end);
        // The last line may lack its line feed: `end` is then the whole length, and the limit
        // keeps the cut inside the text.
        utf8.remove_prefix(std::min(end + 1, utf8.size()));
        // Both the byte order mark and the carriage return of Windows line ends have to go before
        // refuseInvisible, which would reject them as invisible characters.
        if (line == 1 && raw.starts_with("\xEF\xBB\xBF")) raw.remove_prefix(3);
        if (raw.ends_with('\r')) raw.remove_suffix(1);
        refuseInvisible(raw, line);
        std::string blanked(raw);
        // One byte replaces one byte, so columns stay the same. `content` views this copy, which
        // lasts for one turn of the loop, so whatever a person keeps must be copied out of it.
        std::replace(blanked.begin(), blanked.end(), '\t', ' ');
        const std::string_view content = trimmed(blanked);
        if (content.empty() || content.front() == '#' || content.front() == ';') continue;
        const int column = columnAt(blanked, blanked.find_first_not_of(' '));
        if (content.front() != '[') {
            readLine(people, content, line, column);
            continue;
        }
        // The person before is checked before this header is read, so mistakes come out in the
        // order of the file.
        if (!people.empty()) finishPerson(people.back());
        Person person = startPerson(inCp850(content, line, column), line);
        // Checked after startPerson so that the message can name the person who is one too many.
        if (people.size() == kCharacterCount)
            throw StaffFileError(
                line, "sobra " + person.nameUtf8() + ": en el tablero caben 28 personas");
        refuseSameName(people, person);
        people.push_back(std::move(person));
    }
    // No header follows the last person to close it.
    if (!people.empty()) finishPerson(people.back());
    if (people.size() != kCharacterCount)
        throw StaffFileError(std::max(line, 1), "el fichero trae " + std::to_string(people.size()) +
                                                    " personas y el tablero necesita 28");
    std::vector<Character> characters;
    for (Person& person : people) characters.push_back(std::move(person.character));
    return characters;
}

std::vector<Character> loadStaffFile(const std::filesystem::path& file) {
    // Opening a directory as a stream can succeed on Linux and then read nothing, so it is refused
    // by name first. A path that does not exist is no directory and goes on to the open below,
    // which reports the reason.
    if (std::filesystem::is_directory(file))
        throw std::runtime_error(file.string() + " es un directorio, no una plantilla");
    // Cleared so that a failed open cannot be explained with the reason of some earlier call.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("no puedo leer " + file.string() + ": " + spanishReason(errno));
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<Character> characters = parseStaffFile(text);
    // Mistakes in the text are thus reported before any photo is touched. Each photo is read with
    // the staff file's own folder as its base, not the working directory.
    for (Character& character : characters)
        if (character.photo) readPhoto(*character.photo, file.parent_path());
    return characters;
}

// Writes the line of the file that decides the character's answer to a question: 1 is the sex, 2
// to 6 the hair, 7 to 9 the eyes, 10 to 17 the yes or no fields and the rest the subject. The line
// shows what the character has, so all five hair questions give the same one.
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
        // Question 10 falls on row 3, "gafas", and question 17 on row 10, "religioso"; the rows
        // between follow the order of the questions.
        field = static_cast<std::size_t>(question - 7);
        value = answers(c, question);
    } else {
        field = 11;
        value = static_cast<int>(c.subject);
    }
    const Field& f = fields().at(field);
    // The first match is the main word, as aliases come later in the table: hair 0 gives "pelo =
    // negro", not "moreno".
    for (const Choice& choice : f.choices)
        if (choice.value == value) return std::string(f.key) + " = " + std::string(choice.word);
    // Reached only if the character holds a number that the table has no word for.
    throw std::logic_error("a value without a word");
}

// Lists the table's fields only; the phrase, photo and crop keys are not in it. Main words and
// aliases of the values go to separate lists.
std::vector<StaffFieldWords> staffFileFields() {
    std::vector<StaffFieldWords> all;
    for (const Field& field : fields()) {
        StaffFieldWords words{field.key, field.aliases, wordsOf(field), {}};
        for (const Choice& choice : field.choices)
            if (choice.alias) words.valueAliases.push_back(choice.word);
        all.push_back(std::move(words));
    }
    return all;
}

}  // namespace zk::studio
