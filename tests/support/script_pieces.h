// Scripted runs put together from the pieces in tests/screens/scripts,
// with the places a player clicks taken from the generated data.
#pragma once

#include <map>
#include <string>

namespace zk::test {

// Where a player clicks on a button of corboton.dat: the middle of entry
// k, the starting-side options (40..44) on their panel.
std::string buttonMiddle(int entry);

// A script piece of tests/screens/scripts with its {NAME}s filled in:
// the places of namedPlaces() by their names ({B105} the middle of button
// 105, {OPTION40} that of starting-side option 40), the rest from `fill`.
std::string piece(const std::string& name, std::map<std::string, std::string> fill = {});

// Where a player clicks to reach character i: the middle of its portrait.
std::string portrait(int i);

// The number of the character with this name in the generated data
// (trailing blanks removed).
int characterNamed(const std::string& utf8Name);

}  // namespace zk::test
