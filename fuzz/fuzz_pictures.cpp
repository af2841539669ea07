// The picture-set loader and the one-piece loader: the input is the header
// and up to three pieces of "Velmar", cut at "ZKCUT"; the first piece is
// also shown as a one-piece picture at a place of the header's own.
#include "fuzz_support.h"
#include "images/pictures.h"
#include "machine/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto files = zk::fuzz::parts(data, size, 4);
    zk::fuzz::writeFile("IMAGENES/Velmarco.ggp", files[0]);
    for (std::size_t j = 1; j <= 3; ++j) {
        const std::string name = "IMAGENES/Velmar" + std::to_string(j) + ".GGP";
        if (j < files.size())
            zk::fuzz::writeFile(name, files[j]);
        else
            std::filesystem::remove(zk::fuzz::dataCopy() / name);
    }
    zk::Game& g = zk::fuzz::freshGame(true);
    try {
        zk::showFullScreenPicture(g, "Velmar");
    } catch (const zk::BasicError&) {
    }
    const double x = files[0].size() > 1 ? static_cast<std::uint8_t>(files[0][0]) * 3 : 0;
    const double y = files[0].size() > 1 ? static_cast<std::uint8_t>(files[0][1]) * 2 : 0;
    try {
        zk::showPicturePiece(g, x, y, 0, 0, g.s.dataDir + "imagenes\\Velmar");
    } catch (const zk::BasicError&) {
    }
    return 0;
}
