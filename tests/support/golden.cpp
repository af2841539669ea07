/*
 * Compares a screenshot with its kept picture by size and decoded RGB bytes, or replaces the kept
 * one when the environment asks for it.
 */
#include "support/golden.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/png_reader.h"

namespace zk::test {

namespace fs = std::filesystem;

void expectGolden(const fs::path& shot, const std::string& name) {
    const fs::path golden = fs::path(ZK_SOURCE_DIR) / "tests/fixtures/screens" / (name + ".png");
    ASSERT_TRUE(fs::exists(shot)) << name << " was not taken";
    // Only the variable's presence counts, so even ZK_UPDATE_GOLDENS=0 overwrites the golden
    // picture.
    if (std::getenv("ZK_UPDATE_GOLDENS")) {
        fs::create_directories(golden.parent_path());
        fs::copy_file(shot, golden, fs::copy_options::overwrite_existing);
        return;
    }
    // readPng throws when no golden picture is kept yet, so a new name needs an update run first.
    const RgbPicture taken = readPng(shot), kept = readPng(golden);
    if (taken.width == kept.width && taken.height == kept.height && taken.rgb == kept.rgb) return;
    const fs::path differ = fs::current_path() / "screens_differ" / (name + ".png");
    fs::create_directories(differ.parent_path());
    fs::copy_file(shot, differ, fs::copy_options::overwrite_existing);
    ADD_FAILURE() << name << " differs from " << golden << "; the new picture is " << differ
                  << " (ZK_UPDATE_GOLDENS=1 makes it the golden one)";
}

}  // namespace zk::test
