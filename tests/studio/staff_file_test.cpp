// The staff file a school writes: what it reads, what it fills in by
// default, what it refuses with the line and a message for a teacher, and
// what it warns about.
#include "studio/staff_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <tuple>

#include "machine/cp850.h"
#include "studio/staff_fixture.h"
#include "studio/staff_warnings.h"

namespace zk::studio {
namespace {

using namespace zk::literals;
using test::staffLines;
using test::staffText;

// Person p's header is line 2 + 16p; its k-th field the k-th line after.
int lineOf(int person, int field = 0) {
    return 2 + 16 * person + field;
}

// Throws StaffFileError when the lines are refused, which the tests below catch to check the line
// and the message.
std::vector<Character> parsed(const std::vector<std::string>& lines) {
    return parseStaffFile(staffText(lines));
}

TEST(StaffFile, ReadsEveryAttributeAndPhrase) {
    const std::vector<Character> staff = parsed(staffLines());
    // An assertion that stops the test, since staff[9] below would be out of range in a shorter
    // staff.
    ASSERT_EQ(staff.size(), 28u);
    const Character& j = staff[9];  // a bald religious man with a beard
    EXPECT_EQ(j.name, "Profe J");
    EXPECT_TRUE(j.isMan);
    EXPECT_EQ(j.hair, Hair::Bald);
    EXPECT_EQ(j.eyes, Eyes::Black);
    // Gathered in one vector so that a mistake shows the whole row of answers at once, and two
    // flags swapped by the reader cannot go unnoticed when their values differ.
    const std::vector<bool> flags = {j.glasses,   j.moustache, j.beard,   j.fat,
                                     j.veryShort, j.funny,     j.veteran, j.religious};
    EXPECT_EQ(flags, (std::vector<bool>{false, false, true, false, true, false, true, true}));
    EXPECT_EQ(j.subject, Subject::Marias);
    // The phrases keep the order of the file, and are compared with _cp literals rather than with
    // the UTF-8 text the file holds.
    EXPECT_EQ(j.phrases, (std::vector<std::string>{std::string("Buenos días, clase"_cp),
                                                   std::string("¡Silencio, por favor!"_cp),
                                                   std::string("Mañana hay examen"_cp)}));
}

TEST(StaffFile, LooksTakeTheirDefaultsFromSexReligionAndTitle) {
    std::vector<std::string> lines = staffLines();
    // Only the name changes, so the title alone must account for the brother's clothes. Profe J,
    // also a religious man, gets the priest's.
    lines[static_cast<std::size_t>(lineOf(23) - 1)] = "[Hermano Ciro]";  // religious man
    const std::vector<Character> staff = parsed(lines);
    // A default Looks stands for what the reader leaves alone when neither sex, religion nor title
    // has a say: here the skin and the face.
    const Looks plain;
    EXPECT_EQ(staff[0].looks.hair, HairStyle::Long);  // a woman
    EXPECT_EQ(staff[0].looks.clothes, Clothes::Blouse);
    EXPECT_EQ(staff[1].looks.hair, HairStyle::Crop);  // a man
    EXPECT_EQ(staff[1].looks.clothes, Clothes::Suit);
    EXPECT_EQ(staff[2].looks.clothes, Clothes::Habit);     // a nun
    EXPECT_EQ(staff[9].looks.clothes, Clothes::Priest);    // "Profe J"
    EXPECT_EQ(staff[23].looks.clothes, Clothes::Brother);  // "Hermano Ciro"
    EXPECT_EQ(staff[1].looks.skin, plain.skin);
    EXPECT_EQ(staff[1].looks.face, plain.face);
    EXPECT_EQ(staff[1].looks.clothColour, ClothColour::Navy);
}

TEST(StaffFile, LooksAreReadWhateverTheCaseAndAccents) {
    std::vector<std::string> lines = staffLines();
    const auto at = static_cast<std::size_t>(lineOf(1, 1));
    lines.insert(
        lines.begin() + static_cast<long>(at),
        {"  PIEL   =   Morena  ", "Párpados = CAIDOS", "color de  ropa = Marrón", "peinado = tupé",
         "ropa = jersey de pico", "TIPO DE BARBA = puntiaguda", "mirada = derecha",
         "raya = derecha", "; a comment", "", "\t \t", "\tcara = de corazón"});
    // Twelve lines were added, which moves the people after this one down the file. That does not
    // disturb the check, because staff is indexed by person and not by line.
    const std::vector<Character> staff = parsed(lines);
    const Looks& looks = staff[1].looks;
    // The value was written with a capital and blanks around it. The other lines add tabs, a
    // missing accent, a doubled blank inside a key, a comment and blank lines.
    EXPECT_EQ(looks.skin, Skin::Dark);
    EXPECT_EQ(looks.lids, Lids::Heavy);
    EXPECT_EQ(looks.clothColour, ClothColour::Brown);
    EXPECT_EQ(looks.hair, HairStyle::Quiff);
    EXPECT_EQ(looks.clothes, Clothes::VNeck);
    EXPECT_EQ(looks.beard, BeardStyle::Pointed);
    EXPECT_EQ(looks.gaze, Gaze::Right);
    // The default parting is on the left, so false shows that the line was read.
    EXPECT_FALSE(looks.partOnLeft);
    EXPECT_EQ(looks.face, FaceShape::Heart);
}

// The lines given in place of Profe D's "pelo = canoso".
std::vector<std::string> withHairLineReplaced(const std::vector<std::string>& given) {
    std::vector<std::string> lines = staffLines();
    const auto at = lines.begin() + lineOf(3, 2) - 1;
    lines.insert(lines.erase(at), given.begin(), given.end());
    return lines;
}

// ñ is a letter of its own in either case: a value spelled with Ñ is never
// the one spelled with N, nor the other way round.
TEST(StaffFile, EnyeIsNotNInValues) {
    using Lines = std::vector<std::string>;
    // An empty readAs marks a spelling that must be refused. Otherwise the given lines must read
    // exactly as those in readAs do.
    const struct {
        Lines given;
        Lines readAs;  // the file's own spelling; none where refused
    } cases[] = {
        {{"pelo = CASTAÑO"}, {"pelo = castaño"}},
        {{"pelo = Castaño"}, {"pelo = castaño"}},
        {{"pelo = castano"}, {}},
        {{"pelo = CASTANO"}, {}},
        {{"pelo = cañoso"}, {}},
        {{"pelo = CAÑOSO"}, {}},
        {{"pelo = canoso", "boca = PEQUEÑA"}, {"pelo = canoso", "boca = pequeña"}},
        {{"pelo = canoso", "boca = pequena"}, {}},
        {{"pelo = canoso", "peinado = MOÑO"}, {"pelo = canoso", "peinado = moño"}},
        {{"pelo = canoso", "peinado = mono"}, {}},
    };
    // What the lines can set.
    const auto read = [](const Lines& lines) {
        const Character d = parsed(withHairLineReplaced(lines))[3];
        // Hair colour, mouth and hair style are compared together, so a line that set the wrong
        // one of them would show as well.
        return std::tuple(d.hair, d.looks.mouth, d.looks.hair);
    };
    for (const auto& c : cases) {
        // In the cases with two lines the first is a good hair line, there because that field
        // cannot be missing. The spelling under test is the last one.
        const std::string& last = c.given.back();
        if (!c.readAs.empty()) {
            EXPECT_EQ(read(c.given), read(c.readAs)) << last;
            // Without this, a reader that skipped the line in both spellings would pass the
            // comparison above. The value must also differ from what plain "pelo = canoso" gives.
            EXPECT_NE(read(c.given), read({"pelo = canoso"})) << last;
            continue;
        }
        try {
            read(c.given);
            ADD_FAILURE() << last << " accepted";
        } catch (const StaffFileError& error) {
            EXPECT_EQ(error.line(), lineOf(3, 2) + static_cast<int>(c.given.size()) - 1) << last;
            EXPECT_NE(std::string(error.what()).find("«" + last + "» no vale"), std::string::npos)
                << error.what();
        }
    }
}

// The clothes each may wear: a layperson any but the religious ones, a
// religious man a priest's collar or a brother's bands, a nun her habit.
TEST(StaffFile, ClothesGivenMustFitTheReligionAndTheSex) {
    // Pairs the word in the file with the value it must give. Every word is tried on every person
    // below, which makes 11 times 4 combinations.
    const struct {
        const char* word;
        Clothes clothes;
    } clothes[] = {
        {"traje", Clothes::Suit},           {"jersey", Clothes::Sweater},
        {"jersey de pico", Clothes::VNeck}, {"camisa abierta", Clothes::OpenShirt},
        {"blusa", Clothes::Blouse},         {"collar", Clothes::Necklace},
        {"vestido", Clothes::Dress},        {"rebeca", Clothes::Cardigan},
        {"alzacuellos", Clothes::Priest},   {"babero", Clothes::Brother},
        {"hábito", Clothes::Habit},
    };
    const auto religious = [](Clothes c) {
        return c == Clothes::Priest || c == Clothes::Brother || c == Clothes::Habit;
    };
    // The text in who is also what the refusal must show in brackets after the person's name, so
    // it has to match the message letter for letter.
    const struct {
        int person;
        const char* who;
        std::function<bool(Clothes)> fits;
    } people[] = {
        {0, "mujer, no religioso", [&](Clothes c) { return !religious(c); }},
        {1, "hombre, no religioso", [&](Clothes c) { return !religious(c); }},
        {2, "mujer, religioso", [](Clothes c) { return c == Clothes::Habit; }},
        {9, "hombre, religioso",
         [](Clothes c) { return c == Clothes::Priest || c == Clothes::Brother; }},
    };
    for (const auto& p : people)
        for (const auto& c : clothes) {
            std::vector<std::string> lines = staffLines();
            const int line = lineOf(p.person, 1);
            lines.insert(lines.begin() + line - 1, std::string("ropa = ") + c.word);
            const std::string what = std::string(p.who) + " in " + c.word;
            if (p.fits(c.clothes)) {
                // Clothes that fit must come out as the value given, not as the default the person
                // would have had without the line.
                EXPECT_EQ(parsed(lines)[static_cast<std::size_t>(p.person)].looks.clothes,
                          c.clothes)
                    << what;
                continue;
            }
            try {
                parsed(lines);
                ADD_FAILURE() << what << " accepted";
            } catch (const StaffFileError& error) {
                // The line of the clothes, not that of the sex or the religion they clash with,
                // nor the person's header.
                EXPECT_EQ(error.line(), line) << what;
                EXPECT_NE(std::string(error.what()).find(std::string("(") + p.who + ")"),
                          std::string::npos)
                    << error.what();
            }
        }
}

// The words a teacher says of a woman, or of anyone, read as the file's own:
// "gorda = sí" is "gordo = sí", "pelo = morena" is "pelo = negro".
TEST(StaffFile, FeminineAndNaturalFormsAreTheFilesOwnWords) {
    // The person is chosen so that the own line changes an answer; the check on own and before
    // below fails if it does not.
    const struct {
        int person;
        std::string given, own;
    } cases[] = {
        {0, "gorda = sí", "gordo = sí"},         {0, "muy bajita = sí", "muy bajito = sí"},
        {0, "bajita = sí", "muy bajito = sí"},   {0, "Bajito = SÍ", "muy bajito = sí"},
        {0, "graciosa = sí", "gracioso = sí"},   {0, "veterana = no", "veterano = no"},
        {0, "religiosa = sí", "religioso = sí"}, {0, "pelo = rubia", "pelo = rubio"},
        {0, "pelo = castaña", "pelo = castaño"}, {0, "pelo = canosa", "pelo = canoso"},
        {0, "pelo = calva", "pelo = calvo"},     {1, "pelo = morena", "pelo = negro"},
        {1, "pelo = Moreno", "pelo = negro"},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines = staffLines();
        // The name of the field in the file's own form, so "muy bajito = sí" gives "muy bajito".
        // The given spelling would not be found among the fixture's lines.
        const auto key = c.own.substr(0, c.own.find(" ="));
        // lineOf counts from 1, so as an index it points just past the person's header. The search
        // starts at their first field and does not meet the people before them.
        const auto line = std::find_if(lines.begin() + lineOf(c.person), lines.end(),
                                       [&](const std::string& l) { return l.starts_with(key); });
        ASSERT_NE(line, lines.end()) << key;
        // Comparing the game's own data as genteDat writes it checks what the question will be
        // answered with, not just how the word was read.
        const std::string before = genteDat(parsed(lines));
        *line = c.own;
        const std::string own = genteDat(parsed(lines));
        // Proves that the own line has an effect. If it had none, two lines that were both ignored
        // would look like a match below.
        EXPECT_NE(own, before) << c.own << " changes nothing";
        *line = c.given;
        EXPECT_EQ(genteDat(parsed(lines)), own) << c.given;
    }
}

// The refusal lists the file's own words, not every spelling taken.
TEST(StaffFile, ARefusedValueListsTheFilesOwnWords) {
    std::vector<std::string> lines = staffLines();
    // A colour the file does not know in either gender, so no natural form can rescue it.
    lines[static_cast<std::size_t>(lineOf(0, 2) - 1)] = "pelo = pelirroja";
    try {
        parsed(lines);
        FAIL() << "accepted";
    } catch (const StaffFileError& error) {
        // The words are searched for as one unbroken list, so a spelling such as "rubia" or
        // "moreno", which is accepted on reading, would break the match if it were offered between
        // them.
        EXPECT_NE(
            std::string(error.what()).find("pelo puede ser negro, castaño, rubio, canoso o calvo"),
            std::string::npos)
            << error.what();
    }
}

// Ñ is a letter: "Profe Ñ" is not "Profe N".
TEST(StaffFile, NamesThatDifferInAnEnyeAreTwo) {
    std::vector<std::string> lines = staffLines();
    lines[static_cast<std::size_t>(lineOf(12) - 1)] = "[Profe Ñ]";  // beside Profe N
    EXPECT_EQ(parsed(lines)[12].name, "Profe Ñ"_cp);
}

TEST(StaffFile, WindowsLineEndsAndAByteOrderMarkAreRead) {
    // The three bytes of a UTF-8 byte order mark. They stand before the first line, and must not
    // be taken as part of it.
    std::string text = "\xEF\xBB\xBF";
    for (const std::string& line : staffLines()) text += line + "\r\n";
    // The last person's name proves that the whole file was read, and that no carriage return
    // stayed at the end of a line to be taken for text.
    EXPECT_EQ(parseStaffFile(text)[27].name, "Profe AB");
}

// Where the refusal is expected: the edited line, the person's name, or the
// file's last line.
enum class At { Edit, Person, End };

// One way to spoil a good staff file and the refusal it must bring. The label in what serves as
// the test's name.
struct RefusalCase {
    std::string what;
    int person;
    int field;  // the line edited: person's header + field
    // Receives the whole file and the index, counted from 0, of the line named by person and
    // field. An edit may also add or drop lines, which shifts the ones after it.
    std::function<void(std::vector<std::string>&, std::size_t)> edit;
    At at;
    std::string message;  // part of the refusal
};

void replaceWith(std::vector<std::string>& lines, std::size_t i, const std::string& line) {
    lines[i] = line;
}

// The line is captured by value, because the function returned is kept in the case table and runs
// long after the argument is gone.
std::function<void(std::vector<std::string>&, std::size_t)> becomes(const std::string& line) {
    return [line](std::vector<std::string>& lines, std::size_t i) { replaceWith(lines, i, line); };
}

// The new line takes the number of the line it pushes down, so a case marked At::Edit expects the
// refusal on the new line itself.
std::function<void(std::vector<std::string>&, std::size_t)> insertedBefore(
    const std::string& line) {
    return [line](std::vector<std::string>& lines, std::size_t i) {
        lines.insert(lines.begin() + static_cast<long>(i), line);
    };
}

// Has the signature of an edit, so the table names it directly. Afterwards the edited number
// belongs to the line that followed, which is why a missing field is reported at the person's
// header instead.
void removed(std::vector<std::string>& lines, std::size_t i) {
    lines.erase(lines.begin() + static_cast<long>(i));
}

class StaffFileRefuses : public testing::TestWithParam<RefusalCase> {};

TEST_P(StaffFileRefuses, NamingTheLine) {
    const RefusalCase& c = GetParam();
    std::vector<std::string> lines = staffLines();
    // Worked out before the edit. The edits are made at this line or just before it, so the number
    // still holds afterwards.
    const int edited = lineOf(c.person, c.field);
    c.edit(lines, static_cast<std::size_t>(edited - 1));
    const int expected = c.at == At::Edit     ? edited
                         : c.at == At::Person ? lineOf(c.person)
                                              : static_cast<int>(lines.size());
    try {
        parseStaffFile(staffText(lines));
        FAIL() << "accepted";
    } catch (const StaffFileError& error) {
        EXPECT_EQ(error.line(), expected) << error.what();
        EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        // The teacher sees the line at the start of the message. The check on line() above is
        // still needed, since "línea 5" would also match the start of "línea 52".
        EXPECT_TRUE(std::string(error.what()).starts_with("línea " + std::to_string(expected)));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StaffFileRefuses,
    testing::
        Values(
            RefusalCase{"UnknownValue", 3, 4, becomes("gafas = quizá"), At::Edit,
                        "«gafas = quizá» no vale: gafas puede ser sí o no"},
            RefusalCase{"EmptyValue", 3, 2, becomes("pelo ="), At::Edit,
                        "pelo puede ser negro, castaño, rubio, canoso o calvo"},
            RefusalCase{"UnknownLooksValue", 3, 2, insertedBefore("ropa = bañador"), At::Edit,
                        "«ropa = bañador» no vale"},
            RefusalCase{"UnknownField", 5, 4, becomes("lentillas = sí"), At::Edit,
                        "«lentillas» no es un dato de la plantilla; los datos son sexo, pelo"},
            RefusalCase{"MissingField", 6, 4, removed, At::Person,
                        "a Profe G le falta «gafas» (sí o no)"},
            RefusalCase{"MissingSubject", 27, 12, removed, At::Person, "le falta «asignatura»"},
            RefusalCase{"FieldTwice", 7, 3, insertedBefore("pelo = rubio"), At::Edit,
                        "«pelo» de Profe H ya está en la línea " + std::to_string(lineOf(7, 2))},
            RefusalCase{"NameTooLong", 8, 0, becomes("[Profesora Fernández]"), At::Edit,
                        "el nombre «Profesora Fernández» tiene 19 letras; en el juego caben 15"},
            RefusalCase{"NameOutsideCp850", 8, 0, becomes("[Dr. Łukasz]"), At::Edit,
                        "el carácter «Ł» (U+0141, en la columna 6) no existe en el juego"},
            RefusalCase{"SameNameButCaseAndAccents", 8, 0, becomes("[PROFE Á]"), At::Edit,
                        "«PROFE Á» y «Profe A», de la línea 2, son el mismo nombre para el juego"},
            RefusalCase{"SameNameButBlanks", 8, 0, becomes("[ ProfeB ]"), At::Edit,
                        "«ProfeB» y «Profe B», de la línea 18, son el mismo nombre"},
            RefusalCase{"NoBreakSpaceAfterAValue", 3, 2, becomes("pelo = castaño\u00A0"), At::Edit,
                        "hay un U+00A0 (espacio duro) en la columna 15, un carácter que no se ve"},
            RefusalCase{"ZeroWidthSpaceInAName", 8, 0, becomes("[Profe\u200B I]"), At::Edit,
                        "hay un U+200B (espacio de anchura cero) en la columna 7"},
            RefusalCase{"ControlCharacter", 3, 4, becomes("gafas = s\x07í"), At::Edit,
                        "hay un U+0007 (carácter de control) en la columna 10"},
            RefusalCase{"WordProcessorApostrophe", 9, 14, becomes("frase = D’Artagnan"), At::Edit,
                        "el carácter «’» (U+2019, en la columna 10) no existe en el juego (no está "
                        "en la página de códigos 850); escribe el apóstrofo ' en su lugar"},
            RefusalCase{"MissingName", 11, 0, removed, At::Edit,
                        "«sexo» de Profe K ya está en la línea " + std::to_string(lineOf(10, 1)) +
                            ". Si en la línea " + std::to_string(lineOf(11)) +
                            " empieza otra persona, falta su nombre entre corchetes, como [Don "
                            "Anselmo], justo antes de esa línea"},
            RefusalCase{"CommentAfterAName", 8, 0, becomes("[Profe I]  # la directora"), At::Edit,
                        "un comentario va en su propia línea: pasa «# la directora» a la línea de "
                        "antes, o bórralo"},
            RefusalCase{"TextAfterAName", 8, 0, becomes("[Profe I] Pérez"), At::Edit,
                        "después del corchete de cierre sobra «Pérez»"},
            RefusalCase{"CommentAfterAValue", 3, 4, becomes("gafas = no  ; lentillas"), At::Edit,
                        "un comentario va en su propia línea: pasa «; lentillas»"},
            RefusalCase{"NameWithAQuote", 8, 0, becomes("[Don \"Pepe\"]"), At::Edit,
                        "un nombre no puede llevar comillas"},
            RefusalCase{"NoName", 8, 0, becomes("[  ]"), At::Edit, "falta el nombre"},
            RefusalCase{"NoClosingBracket", 8, 0, becomes("[Don Pepe"), At::Edit,
                        "falta el corchete de cierre"},
            RefusalCase{"PhraseWithALongWord", 9, 13, becomes("frase = Anticonstitucionalmente"),
                        At::Edit,
                        "la frase no cabe en el bocadillo: sus tres líneas llevan 9, 12 y 11 "
                        "letras, y las palabras no se parten; «Anticonstitucionalmente» tiene 23 "
                        "letras y no cabe en ninguna"},
            RefusalCase{"PhraseTooLong", 9, 14,
                        becomes("frase = Hoy toca saltar el plinto y luego correr"), At::Edit,
                        "sus tres líneas llevan 9, 12 y 11 letras, y las palabras no se parten; "
                        "«luego» ya no cabe en la tercera línea, que lleva «plinto y»: acorta la "
                        "frase"},
            RefusalCase{"PhraseOutsideCp850", 9, 14, becomes("frase = Cuesta 5 €"), At::Edit,
                        "el carácter «€» (U+20AC, en la columna 18)"},
            RefusalCase{"PhraseWithAQuote", 9, 14, becomes("frase = Di \"hola\""), At::Edit,
                        "una frase no puede llevar comillas"},
            RefusalCase{"EmptyPhrase", 9, 14, becomes("frase ="), At::Edit, "la frase está vacía"},
            RefusalCase{"FourthPhrase", 10, 16, insertedBefore("frase = Una más"), At::Edit,
                        "Profe K ya tiene tres frases"},
            RefusalCase{"TwoPhrases", 10, 15, removed, At::Person, "Profe K tiene 2 frases"},
            RefusalCase{"NoEquals", 11, 2, becomes("pelo castaño"), At::Edit,
                        "falta el signo = entre el dato y su valor"},
            RefusalCase{"FieldBeforeAnyone", 0, 0, insertedBefore("sexo = hombre"), At::Edit,
                        "cada persona empieza con su nombre entre corchetes"},
            RefusalCase{"NotUtf8", 12, 2, becomes("pelo = casta\xF1o"), At::Edit,
                        "la línea no es texto UTF-8"},
            RefusalCase{
                "HabitOnALayMan", 13, 13, insertedBefore("ropa = hábito"), At::Edit,
                "esa ropa no va con Profe N (hombre, no religioso); su ropa puede ser traje"},
            RefusalCase{"SuitOnANun", 2, 13, insertedBefore("ropa = traje"), At::Edit,
                        "su ropa puede ser hábito"},
            RefusalCase{"EmptyPhoto", 4, 13, insertedBefore("foto ="), At::Edit,
                        "falta el fichero de la foto, como «foto = fotos/anselmo.jpg»"},
            RefusalCase{
                "PhotoTwice", 4, 13,
                [](std::vector<std::string>& lines, std::size_t i) {
                    // The second on the line edited.
                    lines.insert(lines.begin() + static_cast<long>(i) - 1, "foto = ana.jpg");
                    lines.insert(lines.begin() + static_cast<long>(i), "foto = ana.png");
                },
                At::Edit, "«foto» de Profe E ya está en la línea " + std::to_string(lineOf(4, 12))},
            RefusalCase{"CropNotFourNumbers", 4, 13, insertedBefore("encuadre = 10, 20, 30"),
                        At::Edit,
                        "«encuadre = 10, 20, 30» no vale: el encuadre son cuatro números enteros"},
            RefusalCase{"CropWithAWord", 4, 13, insertedBefore("encuadre = 0, 0, ancho, 92"),
                        At::Edit, "no vale: el encuadre son cuatro números enteros"},
            RefusalCase{"CropOutOfProportion", 4, 13, insertedBefore("encuadre = 5, 5, 100, 100"),
                        At::Edit,
                        "un encuadre de 100×100 no tiene las proporciones del retrato (67×92): con "
                        "ese ancho, el alto sería 137, y con ese alto, el ancho sería 73"},
            RefusalCase{"CropWithoutAPhoto", 4, 13, insertedBefore("encuadre = 0, 0, 67, 92"),
                        At::Edit, "hay «encuadre» pero no «foto»"},
            RefusalCase{"OnePersonTooMany", 28, 0,
                        [](std::vector<std::string>& lines, std::size_t) {
                            // A copy of the first person repeats a name as well, but the refusal
                            // expected is the one about the full board.
                            const std::vector<std::string> extra = test::staffPerson(0);
                            lines.insert(lines.end(), extra.begin(), extra.end());
                        },
                        At::Edit, "sobra Profe A: en el tablero caben 28 personas"},
            RefusalCase{"OnePersonShort", 27, 0,
                        [](std::vector<std::string>& lines, std::size_t i) { lines.resize(i); },
                        At::End, "el fichero trae 27 personas y el tablero necesita 28"}),
    [](const auto& info) { return info.param.what; });

TEST(StaffFile, AMissingFileIsNamed) {
    try {
        loadStaffFile("no such staff.txt");
        FAIL();
    } catch (const std::runtime_error& error) {
        // There is no line to point to, so the message has to carry the file's name.
        EXPECT_NE(std::string(error.what()).find("no such staff.txt"), std::string::npos);
    }
}

TEST(StaffFile, LinesForAQuestionUseTheFilesWords) {
    // The second argument below is the number of a question in the game, from 1 to 21, not the
    // position of a field. Question 10, about glasses, leads to the "gafas" line with this
    // person's own value.
    const Character j = parsed(staffLines())[9];
    EXPECT_EQ(staffFileLine(j, 1), "sexo = hombre");
    EXPECT_EQ(staffFileLine(j, 4), "pelo = calvo");
    EXPECT_EQ(staffFileLine(j, 8), "ojos = negros");
    EXPECT_EQ(staffFileLine(j, 10), "gafas = no");
    EXPECT_EQ(staffFileLine(j, 17), "religioso = sí");
    EXPECT_EQ(staffFileLine(j, 21), "asignatura = marías");
}

// ---- Warnings ----

TEST(StaffWarnings, NoneForAFairSet) {
    // The starting point of the tests below: since the untouched staff brings no warning, those
    // they find come from their own edits.
    EXPECT_TRUE(staffWarnings(parsed(staffLines())).empty());
}

TEST(StaffWarnings, NameTwinsAndChangesThatTellThemApart) {
    std::vector<Character> staff = parsed(staffLines());
    // Copies every attribute, so the two give the same answer to each question. The name comes
    // along too, and has to be changed afterwards.
    staff[20] = staff[4];  // a woman, black hair, brown eyes, fat
    staff[20].name = "Profe Gemela";
    // The whole list is compared, so the pair is reported once and nothing else is. The later of
    // the two is the one told to change.
    EXPECT_EQ(staffWarnings(staff),
              (std::vector<std::string>{
                  "Profe E y Profe Gemela responden igual a las 21 preguntas: el juego tendría "
                  "que adivinar entre los dos. Cambia un rasgo a Profe Gemela, por ejemplo "
                  "«sexo = hombre», «pelo = castaño» o «ojos = negros»"}));
    // Each change suggested tells them apart and makes no new twins.
    for (const int question : {1, 3, 7}) {
        // Starts again from the twins for each question, so a change is judged alone and not
        // together with the one before.
        std::vector<Character> fixed = staff;
        // value() throws if no change can be made for that question, which fails the test.
        fixed[20] = withAnswerChanged(staff[20], question).value();
        EXPECT_TRUE(staffWarnings(fixed).empty()) << question;
    }
}

// A "Srta." is not told to become a man, nor a woman to grow a beard: the
// changes suggested fit the person.
TEST(StaffWarnings, ChangesSuggestedFitThePerson) {
    std::vector<Character> staff = parsed(staffLines());
    staff[20] = staff[4];  // a woman, black hair, brown eyes, fat
    staff[20].name = "Srta. Lucía"_cp;
    const std::vector<std::string> warnings = staffWarnings(staff);
    // Stops the test unless there is exactly one warning, so that warnings[0] exists.
    ASSERT_EQ(warnings.size(), 1u);
    // For the same attributes as in the test before, the title takes "sexo = hombre" out of the
    // suggestions and "gafas = sí" fills the third place.
    EXPECT_EQ(warnings[0],
              "Profe E y Srta. Lucía responden igual a las 21 preguntas: el juego tendría que "
              "adivinar entre los dos. Cambia un rasgo a Srta. Lucía, por ejemplo «pelo = "
              "castaño», «ojos = negros» o «gafas = sí»");
    staff[20].name = "Hermana Lucía"_cp;
    // The copy's religion is turned round and then given to staff[4] as well. Changing one alone
    // would leave the two with different answers, and they would no longer be twins.
    staff[20].religious = !staff[20].religious;
    staff[4].religious = staff[20].religious;
    for (const std::string& warning : staffWarnings(staff)) {
        // With "Hermana" as the title, a change of religion is ruled out as well as one of sex.
        EXPECT_EQ(warning.find("sexo ="), std::string::npos) << warning;
        EXPECT_EQ(warning.find("religioso ="), std::string::npos) << warning;
        EXPECT_EQ(warning.find("barba = sí"), std::string::npos) << warning;
    }
}

TEST(StaffWarnings, NameAQuestionEveryoneAnswersAlike) {
    std::vector<std::string> lines = staffLines();
    // The beards go first and the sex second, the reverse of the order in which the warnings are
    // expected below. That order follows the questions and not the edits.
    for (std::string& line : lines)
        if (line.starts_with("barba =")) line = "barba = no";
    for (std::string& line : lines)
        if (line.starts_with("sexo =")) line = "sexo = hombre";
    const std::vector<std::string> warnings = staffWarnings(parsed(lines));
    // The exact list also shows that nobody becomes a twin once sex and beard stop telling people
    // apart. The answer is quoted in the game's words for the sex, «HOMBRE», and as a plain «no»
    // for the beard.
    EXPECT_EQ(warnings, (std::vector<std::string>{
                            "todos responden «HOMBRE» a «¿ ES UN HOMBRE O UNA MUJER ?»: esa "
                            "pregunta no le sirve a nadie en el juego",
                            "todos responden «no» a «¿ LLEVA BARBA ?»: esa pregunta no le sirve "
                            "a nadie en el juego"}));
}

}  // namespace
}  // namespace zk::studio
