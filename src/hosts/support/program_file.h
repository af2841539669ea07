// Where the running program's own file is, so that a program finds what is
// installed beside it wherever the install was put.
#pragma once

#include <filesystem>

namespace zk {

// The program's file, absolute; argv0 where the system does not tell.
std::filesystem::path programFile(const char* argv0);

}  // namespace zk
