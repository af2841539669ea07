// Names for the cases of a table of texts, made of the letters and digits
// GoogleTest allows, so that each case is named by what it is.
#pragma once

#include <string>
#include <string_view>

namespace zk {

// "O3 C#" -> "O3_Csharp": letters and digits stay, a blank is '_', each
// other character its name (or its code).
std::string textCaseName(std::string_view text);

}  // namespace zk
