// The 28 members of staff as the studio knows them: read from GENTE.DAT
// with typed attributes, so that the portrait painter can draw each face and
// the character report can play the computer's questions against them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zk::studio {

inline constexpr int kCharacterCount = 28;
inline constexpr int kQuestionCount = 21;

// The values of each attribute in the order of their questions: hair 2..6,
// eyes 7..9, subject 18..21.
enum class Hair { Black, Chestnut, Blond, Grey, Bald };
enum class Eyes { Black, Brown, Blue };
// Marias are the "minor" subjects: gym, music, drawing, workshop, cookery.
enum class Subject { Marias, Sciences, Letters, Religion };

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
};

// The characters of a GENTE.DAT text (code page 850): 28 lines' worth of 13
// items each, every code one upper-case letter. The game would quietly read a
// typo as "MUJER" or an unset field, so anything else is refused here with a
// std::runtime_error naming the character and the item.
std::vector<Character> parseCharacters(std::string_view cp850Text);
std::vector<Character> loadCharacters(const std::filesystem::path& genteDat);

// The answer to question 1..21 of the catalogue (1 "is a man", 2 black hair
// ... 21 teaches religion); std::out_of_range for any other number.
bool answers(const Character& character, int question);

}  // namespace zk::studio
