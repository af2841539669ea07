#include "hosts/support/program_file.h"

#include <system_error>

namespace zk {

namespace fs = std::filesystem;

fs::path programFile(const char* argv0) {
    std::error_code error;
#ifndef _WIN32
    // Windows has no /proc (though Wine shows Linux's): its main passes the
    // program's own file as argv0.
    const fs::path exe = fs::canonical("/proc/self/exe", error);
    if (!error) return exe;
#endif
    return fs::absolute(argv0 ? argv0 : "", error);
}

}  // namespace zk
