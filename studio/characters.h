// The 28 members of staff as the studio knows them: typed attributes, looks
// and phrases, so that the portrait painter can draw each face, the
// character report can play the computer's questions against them, and
// GENTE.DAT and the phrase file can be written.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "studio/looks.h"

namespace zk::studio {

inline constexpr int kCharacterCount = 28;
inline constexpr int kQuestionCount = 21;

// The values of each attribute in the order of their questions: hair 2..6,
// eyes 7..9, subject 18..21.
enum class Hair { Black, Chestnut, Blond, Grey, Bald };
enum class Eyes { Black, Brown, Blue };
// Marias are the "minor" subjects: gym, music, drawing, workshop, cookery.
enum class Subject { Marias, Sciences, Letters, Religion };

// The part of a photo that becomes the portrait, in the photo's pixels.
struct PhotoCrop {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const PhotoCrop&) const = default;
};

// A person's own photo in place of the drawn face. The staff file names it
// (and its crop); reading it fills in the portrait.
struct Photo {
    std::string file;  // UTF-8, as written, relative to the staff file
    int line = 0;      // of "foto ="
    std::optional<PhotoCrop> crop;
    int cropLine = 0;                    // of "encuadre =", where given
    std::vector<std::uint8_t> portrait;  // colour indices, row by row, the portrait's size
};

struct Character {
    std::string name;  // code page 850 bytes, at most 15
    bool isMan = false;
    Hair hair = Hair::Black;
    Eyes eyes = Eyes::Black;
    bool glasses = false;
    bool moustache = false;
    bool beard = false;
    bool fat = false;
    bool veryShort = false;
    bool funny = false;
    bool veteran = false;
    bool religious = false;
    Subject subject = Subject::Marias;
    Looks looks;
    std::optional<Photo> photo;        // the face from a photo instead of the looks
    std::vector<std::string> phrases;  // code page 850 sentences for the bubble
};

// The characters of a GENTE.DAT text (code page 850): 28 lines' worth of 13
// items each, every code one upper-case letter. The game would quietly read a
// typo as "MUJER" or an unset field, so anything else is refused here with a
// std::runtime_error naming the character and the item.
std::vector<Character> parseCharacters(std::string_view cp850Text);

// GENTE.DAT for the characters: one CRLF line of 13 items each, a name
// holding a comma in double quotes.
std::string genteDat(const std::vector<Character>& characters);

// The answer to question 1..21 of the catalogue (1 "is a man", 2 black hair
// ... 21 teaches religion); std::out_of_range for any other number.
bool answers(const Character& character, int question);

// The character changed so that question 1..21 gets the other answer: a
// yes/no attribute or the sex turned round, the hair, eyes or subject set to
// the one the question names. Nothing when that question already answers
// yes to a hair, eyes or subject (no one value makes it no).
std::optional<Character> withAnswerChanged(const Character& character, int question);

}  // namespace zk::studio
