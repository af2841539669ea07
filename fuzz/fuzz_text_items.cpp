// Text items: readItem, atEnd and readInteger over any bytes.
#include "fuzz_support.h"
#include "machine/dos_files.h"
#include "machine/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zk::TextFile file("f", {data, data + size});
    // Items alternate with whole numbers; every item takes at least one byte.
    for (std::size_t k = 0; k <= size && !file.atEnd(); ++k) {
        try {
            if (k % 3 == 2) {
                const int n = file.readInteger();
                zk::fuzz::require(n >= -32768 && n <= 32767, "a whole number in range");
            } else {
                zk::fuzz::require(file.readItem().size() <= size, "an item inside the file");
            }
        } catch (const zk::BasicError& e) {
            zk::fuzz::require(e.file == "f", "the error names the file");
        }
    }
    return 0;
}
