// The idle chatter: turns the phrases of data/frases.txt into "bocatas.dat",
// every phrase placed in a bubble whose tail points at its speaker's face.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace zk::studio {

// A bubble fits three lines of 9, 12 and 11 characters.
inline constexpr std::size_t kLongestPhrase = 32;

struct BubblePlace {
    int x = 0;  // top-left pixel of the bubble
    int y = 0;
    int column = 0;  // text cell of the phrase's first character
    int row = 0;
};

// Where character 1..28 speaks: the tail aimed at the top of the face, the
// bubble snapped to the text grid and kept on the screen.
BubblePlace bubblePlaceFor(int character);

// The bytes of "bocatas.dat" (code page 850, CRLF lines) for the phrases of
// a UTF-8 text of lines "<character 1..28>|<phrase>". Blank lines are
// skipped. Throws std::runtime_error naming the line for a phrase that is
// empty, longer than kLongestPhrase bytes, holds a double quote or a
// character code page 850 lacks, or has a bad character number, and for a
// character left without phrases.
std::string buildPhraseFileFromText(std::string_view frasesUtf8);
// The same for a file; its errors also name the file.
std::string buildPhraseFile(const std::filesystem::path& frasesTxt);

}  // namespace zk::studio
