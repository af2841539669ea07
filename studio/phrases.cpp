#include "studio/phrases.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "platform/cp850.h"
#include "studio/bubble_geometry.h"
#include "studio/characters.h"

namespace zk::studio {
namespace {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 480;

// The board: portraits of 67x92 pixels, seven to a row, 74 pixels apart
// across and 98 down.
constexpr int kBoardLeft = 27;
constexpr int kBoardTop = 72;
constexpr int kColumnPitch = 74;
constexpr int kRowPitch = 98;
constexpr int kBoardColumns = 7;
// The tail points at the middle of the forehead.
constexpr int kFaceAimX = 33;
constexpr int kFaceAimY = 8;

// Text cells are 8x16 pixels; a bubble at x = 4 (mod 8), y = 6 (mod 16) has
// its text on whole cells.
constexpr int kCellWidth = 8;
constexpr int kCellHeight = 16;
constexpr int kXRemainder = 4;
constexpr int kYRemainder = 6;

int floorDiv(int a, int b) {
    return a / b - (a % b != 0 && (a < 0) != (b < 0));
}

// The value nearest to v that is `remainder` more than a multiple of `step`,
// within low..high.
int snapInside(int v, int step, int remainder, int low, int high) {
    const auto snapDown = [&](int value) {
        return floorDiv(value - remainder, step) * step + remainder;
    };
    const int nearest = snapDown(v + step / 2);
    const int lowest = snapDown(low + step - 1);
    const int highest = snapDown(high);
    return std::clamp(nearest, lowest, highest);
}

[[noreturn]] void refuseLine(int line, const std::string& why) {
    throw std::runtime_error("line " + std::to_string(line) + ": " + why);
}

int speakerOf(std::string_view number, int line) {
    int character = 0;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), character);
    if (error != std::errc() || end != number.data() + number.size() || character < 1 ||
        character > kCharacterCount)
        refuseLine(line, "\"" + std::string(number) + "\" is not a character number 1..28");
    return character;
}

std::string phraseOf(std::string_view utf8, int line) {
    const std::string phrase = cp850FromUtf8(utf8);
    if (utf8FromCp850(phrase) != utf8)
        refuseLine(line, "the phrase holds a character code page 850 does not have");
    if (phrase.empty()) refuseLine(line, "the phrase is empty");
    if (phrase.size() > kLongestPhrase)
        refuseLine(line, "the phrase takes " + std::to_string(phrase.size()) +
                             " bytes; a bubble holds 32");
    if (phrase.find('"') != std::string::npos)
        refuseLine(line, "a phrase cannot hold a double quote");
    return phrase;
}

using PhrasesBySpeaker = std::array<std::vector<std::string>, kCharacterCount + 1>;

PhrasesBySpeaker readPhrases(std::string_view text) {
    PhrasesBySpeaker phrases;
    int line = 0;
    while (!text.empty()) {
        ++line;
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view current = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (!current.empty() && current.back() == '\r') current.remove_suffix(1);
        if (current.empty()) continue;
        const std::size_t bar = current.find('|');
        if (bar == std::string_view::npos) refuseLine(line, "no \"|\" between number and phrase");
        const int speaker = speakerOf(current.substr(0, bar), line);
        phrases[static_cast<std::size_t>(speaker)].push_back(
            phraseOf(current.substr(bar + 1), line));
    }
    return phrases;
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
    const int column = (character - 1) % kBoardColumns;
    const int row = (character - 1) / kBoardColumns;
    const int aimX = kBoardLeft + kColumnPitch * column + kFaceAimX;
    const int aimY = kBoardTop + kRowPitch * row + kFaceAimY;
    BubblePlace place;
    place.x = snapInside(aimX - kTailTipX, kCellWidth, kXRemainder, 0, kScreenWidth - kBubbleWidth);
    place.y = snapInside(aimY - (kBubbleHeight - 1), kCellHeight, kYRemainder, 0,
                         kScreenHeight - kBubbleHeight);
    place.column = textColumn(place.x);
    place.row = textRow(place.y);
    return place;
}

std::string buildPhraseFileFromText(std::string_view frasesUtf8) {
    const PhrasesBySpeaker phrases = readPhrases(frasesUtf8);
    std::string file;
    for (int character = 1; character <= kCharacterCount; ++character) {
        const auto& own = phrases[static_cast<std::size_t>(character)];
        if (own.empty())
            throw std::runtime_error("character " + std::to_string(character) + " has no phrase");
        for (const std::string& phrase : own) file += record(phrase, character);
    }
    // The game reads one record past a character's run, so the last run needs
    // a record after it.
    file += record(phrases[1].front(), 1);
    return file;
}

std::string buildPhraseFile(const std::filesystem::path& frasesTxt) {
    std::ifstream in(frasesTxt, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + frasesTxt.string());
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        return buildPhraseFileFromText(text);
    } catch (const std::runtime_error& error) {
        throw std::runtime_error(frasesTxt.string() + ", " + error.what());
    }
}

}  // namespace zk::studio
