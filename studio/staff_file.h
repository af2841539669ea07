// The staff file: a school's 28 people written by hand in any editor, one
// section a person, "dato = valor" a line, the words in Spanish as the game
// prints them. docs/staff-file.md describes every field.
//
//   [Don Anselmo]
//   sexo = hombre
//   pelo = calvo
//   ...
//   frase = ¡Silencio o sale a la pizarra!
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "studio/characters.h"

namespace zk::studio {

// A refusal, with the line it is about (1 for the first) and a message for
// the teacher who wrote the file.
class StaffFileError : public std::runtime_error {
public:
    StaffFileError(int line, const std::string& message)
        : std::runtime_error("línea " + std::to_string(line) + ": " + message), line_(line) {}
    int line() const { return line_; }

private:
    int line_;
};

// The 28 characters of a staff file's UTF-8 text, looks and phrases
// included (names and phrases in code page 850), or a StaffFileError for the
// first line that is wrong. A photo is named, not read.
std::vector<Character> parseStaffFile(std::string_view utf8);

// The same for a file, every photo read into its portrait (a photo's name
// is relative to the file); std::runtime_error when the file cannot be read.
std::vector<Character> loadStaffFile(const std::filesystem::path& file);

// The words a field of the file takes, for its documentation: the field
// and the other spellings it may take ("gorda" for "gordo"), its values and
// theirs ("rubia" for "rubio").
struct StaffFieldWords {
    std::string_view key;
    std::vector<std::string_view> keyAliases;
    std::vector<std::string_view> values;
    std::vector<std::string_view> valueAliases;
};
// Every field with a list of values, in the documentation's order; the
// phrase, the photo and its crop are free text.
std::vector<StaffFieldWords> staffFileFields();

// The staff file's line (UTF-8) for what question 1..21 asks, with the
// character's value: "pelo = castaño", "gafas = sí".
std::string staffFileLine(const Character& character, int question);

}  // namespace zk::studio
