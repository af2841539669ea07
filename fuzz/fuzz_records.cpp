// Fixed records of 2 and 4 bytes over any bytes, every record and the ones
// just outside.
#include "fuzz_support.h"
#include "machine/dos_files.h"
#include "machine/errors.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const int length : {2, 4}) {
        const zk::RecordFile file("f", {data, data + size}, length);
        // Rounds down, so a cut-off last record does not count: 7 bytes at length 4 give one
        // record, and n runs from -1 to 2, where only 1 may read.
        const long records = static_cast<long>(size) / length;
        for (long n = -1; n <= records + 1; ++n) {
            try {
                const std::int32_t value = file.readFixedRecord(n);
                zk::fuzz::require(n >= 1 && n <= records, "only records inside the file");
                zk::fuzz::require(length == 4 || (value >= -32768 && value <= 32767),
                                  "a 16-bit record in range");
            } catch (const zk::BasicError&) {
                // The converse of the check after the read: together they make a read succeed
                // exactly when n is inside.
                zk::fuzz::require(n < 1 || n > records, "every record inside the file reads");
            }
        }
    }
    return 0;
}
