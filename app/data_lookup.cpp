/*
 * Turns the player's option, the environment and the program's own path into an ordered list of
 * places, then picks the data directory from it. A search that finds nothing still returns
 * normally with the places tried; the failure surfaces only when requireFound is called, so the
 * caller decides where the error is shown.
 */
#include "data_lookup.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <system_error>

#include "hosts/support/program_file.h"
#include "machine/cp850.h"

namespace zk {

namespace fs = std::filesystem;

namespace {

// The character file, the first file the game opens.
constexpr std::string_view kMarkerFile = "GENTE.DAT";

// The four-iterator form of equal also compares lengths, so a longer name that begins with the
// marker does not match.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    // Iterators rather than ranges: the browser build's standard library
    // lacks most range algorithms.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        // toupper is undefined for negative values, which a plain char can hold for bytes above
        // 127.
        return std::toupper(static_cast<unsigned char>(x)) ==
               std::toupper(static_cast<unsigned char>(y));
    });
}

}  // namespace

std::vector<DataPlace> dataPlaces(const std::optional<fs::path>& option, const char* environment,
                                  const fs::path& executable) {
    if (option) return {{*option, "--data"}};
    // A variable set to an empty string counts as unset, and the search goes on to the default
    // places.
    if (environment && *environment) return {{environment, kDataEnvironment}};
    const fs::path bin = executable.parent_path();
    return {{(bin / ZK_BIN_TO_DATA).lexically_normal(), "installed"}, {bin / "data", "build tree"}};
}

bool holdsGameData(const fs::path& directory) {
    std::error_code error;
    // The error_code forms make a missing or unreadable directory end the loop and answer false,
    // where a range-for would throw.
    for (fs::directory_iterator it(directory, error), end; !error && it != end;
         it.increment(error)) {
        if (sameIgnoringCase(it->path().filename().string(), kMarkerFile) &&
            it->is_regular_file(error))
            return true;
    }
    return false;
}

DataSearch findDataDirectory(const std::vector<DataPlace>& places) {
    DataSearch result;
    result.tried = places;
    const auto isDirectory = [](const DataPlace& place) {
        std::error_code error;
        return fs::is_directory(place.directory, error);
    };
    auto chosen = std::find_if(places.begin(), places.end(), [](const DataPlace& place) {
        return holdsGameData(place.directory);
    });
    // Second pass, for existence alone: if the installed place is missing and the build tree's
    // exists without the marker, the build tree's is chosen.
    if (chosen == places.end()) chosen = std::find_if(places.begin(), places.end(), isDirectory);
    result.found = chosen != places.end();
    if (result.found)
        result.path = chosen->directory;
    else if (!places.empty())
        result.path = places.front().directory;
    return result;
}

DataSearch findDataDirectory(const std::optional<fs::path>& option, const char* argv0) {
    return findDataDirectory(dataPlaces(option, std::getenv(kDataEnvironment), programFile(argv0)));
}

void DataSearch::requireFound() const {
    if (found) return;
    BasicError error(kDataNotFound);
    error.details.push_back("Looked in:");
    for (const DataPlace& place : tried)
        error.details.push_back(
            cp850FromUtf8("  " + place.directory.string() + " (" + place.why + ")"));
    error.details.push_back(std::string("Name it with --data DIR or ") + kDataEnvironment + ".");
    throw error;
}

}  // namespace zk
