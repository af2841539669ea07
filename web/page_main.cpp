// The game in a web page: the machine on the browser host, the game's data
// preloaded under /data. Every way the program ends leaves the page offering
// to play again.
#include "game/main_program.h"
#include "platform/errors.h"
#include "platform/hosts/web/web_host.h"
#include "platform/machine.h"

int main() {
    zk::WebHost host;
    zk::Machine machine(host, "/data");
    int status = 0;
    try {
        zk::mainProgram(machine);
    } catch (const zk::ProgramEnd& end) {
        status = end.status;
    } catch (const zk::BasicError& error) {
        status = machine.reportError(error);
    }
    host.ended(status);
    return status;
}
