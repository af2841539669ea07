// Prints every place a script clicks, one "NAME X Y" line each, for the
// scripts that are not C++: the web tests and the soak.
//   zk_places [DATA_DIR]   (the build's data unless told)
#include <exception>
#include <iostream>

#include "support/layout.h"

int main(int argc, char** argv) {
    try {
        const auto layout = argc > 1 ? zk::test::Layout(argv[1]) : zk::test::Layout();
        for (const auto& [name, at] : zk::test::namedPlaces(layout))
            std::cout << name << ' ' << zk::test::where(at) << '\n';
    } catch (const std::exception& e) {
        std::cerr << "zk_places: " << e.what() << '\n';
        return 1;
    }
}
