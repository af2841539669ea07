// Where the game's data directory is: the first of these that holds it (else
// the first that exists, whose missing file the game then names).
//   1. --data DIR
//   2. the environment variable ZURBALIKONDERA_DATA
//   3. the installed data, at the install's own place relative to the binary
//      (so games/ beside share/games/ works, and a moved install too)
//   4. the build tree: data/ beside the binary
// A directory named by --data or by the variable is the player's choice: it
// is the only place tried, so a wrong one is reported rather than passed over.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "machine/errors.h"

namespace zk {

inline constexpr const char* kDataEnvironment = "ZURBALIKONDERA_DATA";
inline constexpr const char* kDataNotFound = "Data directory not found";
// The window's icon in the data directory (the studio draws it).
inline constexpr const char* kWindowIconFile = "zurbalikondera.bmp";

struct DataPlace {
    std::filesystem::path directory;
    std::string why;  // "--data", "ZURBALIKONDERA_DATA", "installed", "build tree"
};

// The places to try, in order. environment is the variable's value or null.
std::vector<DataPlace> dataPlaces(const std::optional<std::filesystem::path>& option,
                                  const char* environment, const std::filesystem::path& executable);

// Whether the directory holds the game's data (its character file, in any
// letter case, as the game opens it).
bool holdsGameData(const std::filesystem::path& directory);

struct DataSearch {
    std::filesystem::path path;  // the one found, else the first tried
    std::vector<DataPlace> tried;
    bool found = false;
    // Throws the game's error naming every place tried when no directory
    // was found.
    void requireFound() const;
};

// The first place that holds the data, else the first that is a directory
// at all: the game then stops on the file it lacks, with its own error for
// a missing file, as it would for any other.
DataSearch findDataDirectory(const std::vector<DataPlace>& places);

// The lookup for this program: its options, its environment, its binary.
DataSearch findDataDirectory(const std::optional<std::filesystem::path>& option, const char* argv0);

}  // namespace zk
