/*
 * Turns the characters' sentences into the records of the phrase file. phraseFile takes each
 * phrase through bubbleText, which has layOut share the words out over the bubble's lines and then
 * pads them, and record adds the position from bubblePlaceFor. bubbleMisfit asks layOut as well,
 * so the reason it gives comes from the same rules that refused the sentence. Nothing is kept
 * between calls.
 */
#include "studio/phrases.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <vector>

#include "machine/cp850.h"
#include "studio/bubble_geometry.h"
#include "studio/characters.h"

namespace zk::studio {
namespace {

// The tail points at the middle of the forehead.
constexpr int kFaceAimX = 33;
constexpr int kFaceAimY = 8;

// Text cells are 8x16 pixels; a bubble at x = 4 (mod 8), y = 6 (mod 16) has
// its text on whole cells.
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr int kXRemainder = 4;
constexpr int kYRemainder = 6;

// Rounds towards minus infinity where plain division rounds towards zero: -10 by 8 gives -2, not
// -1. A bubble wanted left of or above the screen brings such negative values into snapInside.
int floorDiv(int a, int b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// The value nearest to v that is `remainder` more than a multiple of `step`,
// within low..high.
int snapInside(int v, int step, int remainder, int low, int high) {
    const auto snapDown = [&](int value) {
        return floorDiv(value - remainder, step) * step + remainder;
    };
    // Adding half a step before rounding down gives the nearest place, ties going up: with step 8
    // and remainder 4, 13 becomes 12 and 16 becomes 20. The bounds are moved onto the grid as
    // well, a low of 0 to 4, so clamping cannot leave it. The range must hold one such place,
    // since std::clamp needs lowest <= highest.
    const int nearest = snapDown(v + step / 2);
    const int lowest = snapDown(low + step - 1);
    const int highest = snapDown(high);
    return std::clamp(nearest, lowest, highest);
}

std::size_t lineLength(std::size_t line) {
    return static_cast<std::size_t>(kBubbleLines[line].characters);
}

// The words are views into the sentence, whose characters must outlive them. Runs of blanks, at
// the ends too, give no empty words.
std::vector<std::string_view> wordsOf(std::string_view sentence) {
    std::vector<std::string_view> words;
    while (!sentence.empty()) {
        const std::size_t start = sentence.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        sentence.remove_prefix(start);
        const std::size_t end = std::min(sentence.find(' '), sentence.size());
        words.push_back(sentence.substr(0, end));
        sentence.remove_prefix(end);
    }
    return words;
}

std::string centred(const std::string& line, std::size_t width) {
    // The line must not be longer than width, or the unsigned subtraction wraps; layOut sees to
    // that. An odd blank goes to the right: 4 characters in 11 get 3 before and 4 after.
    const std::size_t left = (width - line.size()) / 2;
    return std::string(left, ' ') + line + std::string(width - line.size() - left, ' ');
}

// The words on the bubble's lines, each on the first line it fits, or why
// they do not fit.
struct BubbleLayout {
    std::array<std::string, kBubbleLines.size()> lines;
    std::optional<BubbleMisfit> misfit;
};

BubbleLayout layOut(std::string_view sentence) {
    BubbleLayout layout;
    std::size_t longest = 0;
    for (std::size_t l = 0; l < layout.lines.size(); ++l)
        longest = std::max(longest, lineLength(l));
    // The current line moves forward and not back, so the words keep their order and a line passed
    // over may stay empty.
    std::size_t line = 0;
    for (const std::string_view word : wordsOf(sentence)) {
        const auto fits = [&] {
            const std::size_t blank = layout.lines[line].empty() ? 0 : 1;
            return layout.lines[line].size() + blank + word.size() <= lineLength(line);
        };
        while (line < layout.lines.size() && !fits()) ++line;
        if (line == layout.lines.size()) {
            // line now equals the number of lines, which is also the last line's number counted
            // from 1.
            layout.misfit =
                word.size() > longest
                    ? BubbleMisfit{std::string(word), 0, ""}
                    : BubbleMisfit{std::string(word), static_cast<int>(line), layout.lines.back()};
            return layout;
        }
        if (!layout.lines[line].empty()) layout.lines[line] += ' ';
        layout.lines[line] += word;
    }
    return layout;
}

std::string record(const std::string& phrase, int character) {
    const BubblePlace at = bubblePlaceFor(character);
    return "\"" + phrase + "\"," + std::to_string(at.x) + "," + std::to_string(at.y) + "," +
           std::to_string(at.column) + "," + std::to_string(at.row) + "," +
           std::to_string(character) + "\r\n";
}

}  // namespace

BubblePlace bubblePlaceFor(int character) {
    if (character < 1 || character > kCharacterCount)
        throw std::out_of_range("no character " + std::to_string(character));
    const Point face = portraitOrigin(character);
    const int aimX = face.x + kFaceAimX;
    const int aimY = face.y + kFaceAimY;
    BubblePlace place;
    // Puts the tail tip's column on the aim and, for y, the bubble's bottom row; snapping may then
    // move either.
    place.x =
        snapInside(aimX - kTailTipX, kCellWidth, kXRemainder, 0, kScreen.width() - kBubbleWidth);
    place.y = snapInside(aimY - (kBubbleHeight - 1), kCellHeight, kYRemainder, 0,
                         kScreen.height() - kBubbleHeight);
    place.column = textColumn(place.x);
    place.row = textRow(place.y);
    return place;
}

std::optional<std::string> bubbleText(std::string_view sentence) {
    const BubbleLayout layout = layOut(sentence);
    if (layout.misfit) return std::nullopt;
    const auto& lines = layout.lines;
    std::size_t last = lines.size() - 1;
    while (last > 0 && lines[last].empty()) --last;
    // Lines before the last keep their full width for the game's count; the last loses its
    // trailing blanks. Without any words find_last_not_of gives npos, npos + 1 wraps to 0 and the
    // result is an empty string.
    std::string text;
    for (std::size_t i = 0; i < last; ++i) text += centred(lines[i], lineLength(i));
    const std::string lastLine = centred(lines[last], lineLength(last));
    return text + lastLine.substr(0, lastLine.find_last_not_of(' ') + 1);
}

std::optional<BubbleMisfit> bubbleMisfit(std::string_view sentence) {
    return layOut(sentence).misfit;
}

std::string phraseFile(const std::vector<Character>& characters) {
    std::string file;
    for (int number = 1; number <= kCharacterCount; ++number) {
        const Character& speaker = characters.at(static_cast<std::size_t>(number - 1));
        if (speaker.phrases.empty())
            throw std::runtime_error("character " + std::to_string(number) + " has no phrase");
        for (const std::string& phrase : speaker.phrases) {
            const std::optional<std::string> text = bubbleText(phrase);
            if (!text)
                throw std::runtime_error("a phrase of character " + std::to_string(number) +
                                         " does not fit the bubble: " + utf8FromCp850(phrase));
            file += record(*text, number);
        }
    }
    // The game reads one record past a character's run, so the last run needs
    // a record after it.
    return file + file.substr(0, file.find('\n') + 1);
}

}  // namespace zk::studio
