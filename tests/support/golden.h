// Golden pictures: a screenshot must match, pixel for pixel, the picture
// kept under tests/fixtures/ (which was looked at before it was kept).
#pragma once

#include <filesystem>
#include <string>

namespace zk::test {

// With ZK_UPDATE_GOLDENS set the shot becomes the golden picture instead. A
// shot that differs is kept under screens_differ/ in the working directory.
void expectGolden(const std::filesystem::path& shot, const std::string& name);

}  // namespace zk::test
