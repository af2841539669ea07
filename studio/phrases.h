// The idle chatter: every character's phrases laid out on the bubble's lines
// and written to "bocatas.dat", each in a bubble whose tail points at its
// speaker's face.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "studio/characters.h"

namespace zk::studio {

// A bubble holds three lines (kBubbleLines); the game breaks them by count
// alone.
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

// A plain sentence (code page 850) laid out for the bubble: words go on
// the first line they fit, never split, each line centred and padded with
// blanks so the game's count breaks it where a word ends. Nothing when the
// words do not fit the three lines.
std::optional<std::string> bubbleText(std::string_view sentence);

// Why a sentence does not fit: the first word that found no room, and the
// bubble's line (1..3) it could not go on, with what that line already
// holds. A word longer than every line finds room on none: line is 0.
struct BubbleMisfit {
    std::string word;
    int line = 0;
    std::string lineHolds;
};
// Nothing when the sentence fits.
std::optional<BubbleMisfit> bubbleMisfit(std::string_view sentence);

// The bytes of "bocatas.dat" (code page 850, CRLF lines): every phrase of
// the 28 characters in turn, laid out by bubbleText. Throws
// std::runtime_error naming the character whose phrase does not fit or who
// has none.
std::string phraseFile(const std::vector<Character>& characters);

}  // namespace zk::studio
