// The game in a web page: the program on the browser host, the game's data
// preloaded under /data. Every way the program ends leaves the page offering
// to play again.
#include <emscripten.h>

#include "hosts/web/web_host.h"
#include "program.h"

namespace {
// clang-format off
EM_JS(void, pageEnded, (int status), {
    Module.zkPage.ended(status);
});
// clang-format on
}  // namespace

int main(int, char** argv) {
    const int status = zk::runProgram(
        argv[0], {"--data", "/data"},
        [](const zk::Options&, const zk::DataSearch&) { return std::make_unique<zk::WebHost>(); });
    pageEnded(status);
    return status;
}
