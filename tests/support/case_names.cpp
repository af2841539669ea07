/*
 * Builds a test-case name from a text one character at a time, with a small table of words for
 * common symbols.
 */
#include "support/case_names.h"

#include <cctype>
#include <utility>

namespace zk {
namespace {

constexpr std::pair<char, std::string_view> kSymbols[] = {
    {'#', "sharp"}, {'+', "plus"}, {'-', "minus"}, {'.', "dot"},   {'>', "up"},
    {'<', "down"},  {'=', "eq"},   {';', "semi"},  {'$', "dollar"}};

}  // namespace

std::string textCaseName(std::string_view text) {
    std::string name;
    for (const char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += c;
        } else if (c == ' ' || c == '\t') {
            name += '_';
        } else {
            // The byte's code is the fallback and the table overrides it: '!' becomes "x33", '#'
            // becomes "sharp".
            std::string symbol = "x" + std::to_string(static_cast<unsigned char>(c));
            for (const auto& [character, word] : kSymbols)
                if (c == character) symbol = word;
            name += symbol;
        }
    }
    return name.empty() ? "empty" : name;
}

}  // namespace zk
