// Block files and putBlock: the first four bytes place the block (two
// 16-bit words, x and y), the rest is the block file; it is loaded against
// the picture buffer, put with every action and captured back.
#include "fuzz_support.h"
#include "machine/dos_files.h"
#include "machine/errors.h"
#include "machine/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 4) return 0;
    const int x = static_cast<std::int16_t>(data[0] | data[1] << 8);
    const int y = static_cast<std::int16_t>(data[2] | data[3] << 8);
    try {
        const zk::ImageBlock block = zk::blockFromFile("b", {data + 4, data + size}, 65534);
        zk::Screen screen;
        for (const auto action : {zk::PutAction::Or, zk::PutAction::And, zk::PutAction::Invert,
                                  zk::PutAction::Replace, zk::PutAction::Xor}) {
            try {
                screen.putBlock(x, y, block, action);
                const zk::ImageBlock back =
                    screen.captureBlock(x, y, x + block.width() - 1, y + block.height() - 1);
                zk::fuzz::require(back.width() == block.width() && back.height() == block.height(),
                                  "a put block captures back at its size");
            } catch (const zk::BasicError& e) {
                zk::fuzz::require(e.file == "b", "a refused put names the block's file");
            }
        }
    } catch (const zk::BasicError&) {
    }
    return 0;
}
