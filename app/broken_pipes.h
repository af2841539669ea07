// A reader that goes away (a closed pipe) makes a write fail with EPIPE
// instead of ending the program unseen, so the way out still finishes the
// other outputs and names the one that failed.
#pragma once

#ifdef _WIN32

namespace zk {
// Windows has no SIGPIPE: there such a write fails already.
struct BrokenPipesAsWriteErrors {
    BrokenPipesAsWriteErrors() {}
};
}  // namespace zk

#else

#include <csignal>

namespace zk {

class BrokenPipesAsWriteErrors {
public:
    BrokenPipesAsWriteErrors() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGPIPE, &ignore, &previous_);
    }
    ~BrokenPipesAsWriteErrors() { sigaction(SIGPIPE, &previous_, nullptr); }
    BrokenPipesAsWriteErrors(const BrokenPipesAsWriteErrors&) = delete;
    BrokenPipesAsWriteErrors& operator=(const BrokenPipesAsWriteErrors&) = delete;

private:
    struct sigaction previous_ {};
};

}  // namespace zk

#endif
