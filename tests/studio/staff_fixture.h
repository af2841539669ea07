// A small staff file for tests: 28 people written with only what the
// questions ask and their three phrases, every one telling apart from the
// others and every question splitting them, as a teacher might first write
// it. Person p (0..27) is told apart by the bits of p.
#pragma once

#include <string>
#include <vector>

namespace zk::studio::test {

// The name of person p: "Profe A" ... "Profe Z", "Profe AA", "Profe AB".
inline std::string staffName(int p) {
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    return "Profe " + (p < 26 ? std::string(1, letters[p]) : "A" + std::string(1, letters[p - 26]));
}

// The lines of person p: the name first, then one field a line.
inline std::vector<std::string> staffPerson(int p) {
    const bool man = p % 2 == 1, yes1 = (p >> 1) & 1, yes2 = (p >> 2) & 1, yes3 = (p >> 3) & 1;
    const auto yn = [](bool b) { return std::string(b ? "sí" : "no"); };
    const char* hair[] = {"negro", "castaño", "rubio", "canoso", "calvo"};
    const char* eyes[] = {"negros", "marrones", "azules"};
    const char* subjects[] = {"marías", "ciencias", "letras", "religión"};
    return {"[" + staffName(p) + "]",
            std::string("sexo = ") + (man ? "hombre" : "mujer"),
            std::string("pelo = ") + hair[man && p % 5 == 4 ? 4 : p % 4],
            std::string("ojos = ") + eyes[p % 3],
            "gafas = " + yn(yes1),
            "bigote = " + yn(man && yes2),
            "barba = " + yn(man && yes3),
            "gordo = " + yn(yes2),
            "muy bajito = " + yn(yes3),
            "gracioso = " + yn(p >= 16),
            "veterano = " + yn(p % 3 == 0),
            "religioso = " + yn(p % 7 == 2),
            std::string("asignatura = ") + subjects[(p / 2) % 4],
            "frase = Buenos días, clase",
            "frase = ¡Silencio, por favor!",
            "frase = Mañana hay examen"};
}

inline std::vector<std::string> staffLines() {
    std::vector<std::string> lines{"# Plantilla de prueba"};
    for (int p = 0; p < 28; ++p)
        for (const std::string& line : staffPerson(p)) lines.push_back(line);
    return lines;
}

inline std::string staffText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

}  // namespace zk::studio::test
