// DOS file names onto the game's data directory. Drive C is the data
// directory and its current directory is the root, so "C:\\IMAGENES\x.GGP",
// "imagenes\x.ggp" and "corboton.dat" all resolve inside it. Letter case is
// ignored per component, a doubled "\" counts as one, and no name ever
// leads out of the data directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "machine/image_block.h"

namespace zk {

class DataDirectory {
public:
    explicit DataDirectory(std::filesystem::path root) : root_(std::move(root)) {}

    // The host file a DOS name stands for; throws BasicError "File not found"
    // (or "Path not found" for a name that leaves the data directory or
    // names another drive).
    std::filesystem::path resolve(std::string_view dosName) const;
    // The whole file; throws like resolve.
    std::vector<std::uint8_t> readAll(std::string_view dosName) const;

private:
    // The directory's real path, its links followed, found once it can be:
    // every file opened is checked to lie within it.
    const std::filesystem::path& realRoot() const;

    std::filesystem::path root_;
    mutable std::filesystem::path realRoot_;
};

// A text file read item by item: an item ends at a comma or a line end,
// blanks before it are skipped, an item that begins with a double quote runs
// to the next double quote (and may hold commas). A Ctrl-Z (1Ah) marks the
// end of a DOS text file: nothing from it on is read.
class TextFile {
public:
    TextFile(std::string dosName, std::vector<std::uint8_t> bytes);

    // The next item, code page 850 bytes; throws "Input past end of file".
    std::string readItem();
    // The next item as a whole number: its leading sign, digits, decimals
    // and exponent (E or D), the decimals cut off; a text where a number
    // belongs reads as 0. Throws "Illegal function call" naming the file
    // for a number outside the PC's integers, -32768..32767.
    int readInteger();
    // True when nothing but blanks and line ends is left.
    bool atEnd() const;

    const std::string& name() const { return name_; }

private:
    std::string name_;
    std::vector<std::uint8_t> bytes_;
    std::size_t at_ = 0;
};

// An item cut or padded with blanks to a fixed-width field.
std::string fitField(std::string_view item, std::size_t width);

// A file of fixed-length records of little-endian signed integers (2 or 4
// bytes), numbered from 1.
class RecordFile {
public:
    RecordFile(std::string dosName, std::vector<std::uint8_t> bytes, int recordLength);
    // Record n; throws "Input past end of file" past the end, "Illegal
    // function call" for n < 1.
    std::int32_t readFixedRecord(long n) const;

private:
    std::string name_;
    std::vector<std::uint8_t> bytes_;
    int length_;
};

// The data of a block file: behind the 7-byte header (0FDh, segment,
// offset, length L) the L bytes. Throws "Input past end of file" for a file
// shorter than its header says and "Block larger than its buffer" when L
// exceeds capacity.
ImageBlock blockFromFile(std::string_view dosName, const std::vector<std::uint8_t>& file,
                         std::size_t capacity);

// The bytes of a block file holding data (segment and offset written as 0).
std::vector<std::uint8_t> blockFileBytes(const std::vector<std::uint8_t>& data);

}  // namespace zk
