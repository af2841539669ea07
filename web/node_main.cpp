// The game under node: the program itself, played headless (node has no
// window), built from the same sources as the page. Its scripted runs show
// that the browser's build plays a game exactly as the native program does.
#include "program.h"

int main(int argc, char** argv) {
    return zk::runProgram(argv[0], {argv + 1, argv + argc}, nullptr);
}
