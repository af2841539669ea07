#include "machine/dos_files.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>

#include "machine/errors.h"

namespace zk {

namespace fs = std::filesystem;

namespace {

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(a[i])) !=
            std::toupper(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

std::vector<std::string> components(std::string_view name) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : name) {
        if (c == '\\' || c == '/') {
            if (!part.empty()) parts.push_back(std::move(part));
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(std::move(part));
    return parts;
}

// The entry of dir whose name matches ignoring letter case, or empty. The
// name as written comes first: the game mostly spells its names as they
// are, and reading the whole directory cost most of opening a file.
fs::path findEntry(const fs::path& dir, std::string_view wanted) {
    std::error_code error;
    fs::path asWritten = dir / wanted;
    if (fs::exists(fs::symlink_status(asWritten, error))) return asWritten;
    for (const auto& entry : fs::directory_iterator(dir, error))
        if (sameIgnoringCase(entry.path().filename().string(), wanted)) return entry.path();
    return {};
}

constexpr std::uint8_t kEndOfText = 0x1A;  // Ctrl-Z

bool isBlank(std::uint8_t c) {
    return c == ' ' || c == '\t';
}
bool isLineEnd(std::uint8_t c) {
    return c == '\r' || c == '\n';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isSign(char c) {
    return c == '+' || c == '-';
}

// The number an item begins with, as the PC's BASIC reads one: a sign,
// digits with a point, an exponent after E or D. Anything else (a word,
// "nan", "inf", the "x" of "0x10") ends the number; no digits read as 0.
double leadingNumber(std::string_view item) {
    std::string number;
    std::size_t at = 0;
    const auto next = [&] { return at < item.size() ? item[at] : '\0'; };
    const auto digits = [&] {
        const std::size_t from = at;
        while (isDigit(next())) number += item[at++];
        return at > from;
    };
    if (isSign(next())) number += item[at++];
    bool any = digits();
    if (next() == '.') {
        number += item[at++];
        any = digits() || any;
    }
    if (!any) return 0;
    // An exponent counts only with its digits: "12E" is 12.
    const char e = static_cast<char>(std::toupper(static_cast<unsigned char>(next())));
    if (e == 'E' || e == 'D') {
        std::string exponent = "e";
        ++at;
        if (isSign(next())) exponent += item[at++];
        if (isDigit(next())) {
            number += exponent;
            digits();
        }
    }
    // Only the checked text reaches strtod, which alone would also take
    // "nan", "inf" and hex; too large a number comes back as HUGE_VAL.
    return std::strtod(number.c_str(), nullptr);
}

// The path with its links followed, "." and ".." gone and no empty last
// component, so that it compares name by name; empty if it cannot be told.
fs::path realPath(const fs::path& path) {
    std::error_code error;
    fs::path real = fs::weakly_canonical(path, error).lexically_normal();
    if (error) return {};
    if (real.has_relative_path() && real.filename().empty()) real = real.parent_path();
    return real;
}

// True when path lies in the real path root or below it, whole names
// compared: "data2" is not inside "data".
bool isWithin(const fs::path& path, const fs::path& root) {
    const fs::path inside = realPath(path);
    if (inside.empty() || root.empty()) return false;
    return std::mismatch(root.begin(), root.end(), inside.begin(), inside.end()).first ==
           root.end();
}

}  // namespace

const fs::path& DataDirectory::realRoot() const {
    if (realRoot_.empty()) realRoot_ = realPath(root_);
    return realRoot_;
}

fs::path DataDirectory::resolve(std::string_view dosName) const {
    const std::string name(dosName);
    if (name.find('\0') != std::string::npos) throw BasicError(kFileNotFound, name);
    std::string_view rest = dosName;
    if (rest.size() >= 2 && rest[1] == ':') {
        if (std::toupper(static_cast<unsigned char>(rest[0])) != 'C')
            throw BasicError(kPathNotFound, name);
        rest.remove_prefix(2);
    }
    std::vector<fs::path> walked{root_};
    const auto parts = components(rest);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        if (parts[i] == ".") continue;
        if (parts[i] == "..") {
            if (walked.size() == 1) throw BasicError(kPathNotFound, name);
            walked.pop_back();
            continue;
        }
        fs::path next = findEntry(walked.back(), parts[i]);
        if (next.empty()) throw BasicError(last ? kFileNotFound : kPathNotFound, name);
        walked.push_back(std::move(next));
    }
    // A link inside the data directory must not lead out of it.
    if (!isWithin(walked.back(), realRoot())) throw BasicError(kPathNotFound, name);
    if (!fs::is_regular_file(walked.back())) throw BasicError(kFileNotFound, name);
    return walked.back();
}

std::vector<std::uint8_t> DataDirectory::readAll(std::string_view dosName) const {
    std::ifstream in(resolve(dosName), std::ios::binary | std::ios::ate);
    if (!in) throw BasicError(kFileNotFound, std::string(dosName));
    // In one read: the game opens its phrase file twice for every bubble.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(in.tellg()));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return bytes;
}

TextFile::TextFile(std::string dosName, std::vector<std::uint8_t> bytes)
    : name_(std::move(dosName)), bytes_(std::move(bytes)) {
    bytes_.erase(std::find(bytes_.begin(), bytes_.end(), kEndOfText), bytes_.end());
}

std::string TextFile::readItem() {
    while (at_ < bytes_.size() && isBlank(bytes_[at_])) ++at_;
    if (at_ >= bytes_.size()) throw BasicError(kInputPastEnd, name_);
    std::string item;
    if (bytes_[at_] == '"') {
        ++at_;
        while (at_ < bytes_.size() && bytes_[at_] != '"' && !isLineEnd(bytes_[at_]))
            item += static_cast<char>(bytes_[at_++]);
        if (at_ < bytes_.size() && bytes_[at_] == '"') ++at_;
        // Whatever follows the closing quote up to the separator is dropped.
        while (at_ < bytes_.size() && bytes_[at_] != ',' && !isLineEnd(bytes_[at_])) ++at_;
    } else {
        while (at_ < bytes_.size() && bytes_[at_] != ',' && !isLineEnd(bytes_[at_]))
            item += static_cast<char>(bytes_[at_++]);
        while (!item.empty() && isBlank(static_cast<std::uint8_t>(item.back()))) item.pop_back();
    }
    if (at_ < bytes_.size() && bytes_[at_] == ',') {
        ++at_;
    } else if (at_ < bytes_.size() && bytes_[at_] == '\r') {
        ++at_;
        if (at_ < bytes_.size() && bytes_[at_] == '\n') ++at_;
    } else if (at_ < bytes_.size() && bytes_[at_] == '\n') {
        ++at_;
    }
    return item;
}

int TextFile::readInteger() {
    const double value = leadingNumber(readItem());
    if (!(value > -32769 && value < 32768)) throw BasicError(kIllegalFunctionCall, name_);
    return static_cast<int>(value);
}

bool TextFile::atEnd() const {
    for (std::size_t i = at_; i < bytes_.size(); ++i)
        if (!isBlank(bytes_[i]) && !isLineEnd(bytes_[i])) return false;
    return true;
}

std::string fitField(std::string_view item, std::size_t width) {
    std::string field(item.substr(0, width));
    field.resize(width, ' ');
    return field;
}

RecordFile::RecordFile(std::string dosName, std::vector<std::uint8_t> bytes, int recordLength)
    : name_(std::move(dosName)), bytes_(std::move(bytes)), length_(recordLength) {
    if (length_ != 2 && length_ != 4) throw BasicError(kIllegalFunctionCall, name_);
}

std::int32_t RecordFile::readFixedRecord(long n) const {
    if (n < 1) throw BasicError(kIllegalFunctionCall, name_);
    const auto at = static_cast<std::size_t>(n - 1) * static_cast<std::size_t>(length_);
    if (at + static_cast<std::size_t>(length_) > bytes_.size())
        throw BasicError(kInputPastEnd, name_);
    std::uint32_t value = 0;
    for (int i = length_ - 1; i >= 0; --i)
        value = (value << 8) | bytes_[at + static_cast<std::size_t>(i)];
    if (length_ == 2) return static_cast<std::int16_t>(value);
    return static_cast<std::int32_t>(value);
}

ImageBlock blockFromFile(std::string_view dosName, const std::vector<std::uint8_t>& file,
                         std::size_t capacity) {
    const std::string name(dosName);
    if (file.size() < 7) throw BasicError(kInputPastEnd, name);
    const std::size_t length = file[5] | (file[6] << 8);
    if (length > capacity) throw BasicError(kBlockTooLarge, name);
    if (file.size() < 7 + length) throw BasicError(kInputPastEnd, name);
    ImageBlock block;
    block.bytes.assign(file.begin() + 7, file.begin() + 7 + static_cast<std::ptrdiff_t>(length));
    block.source = name;
    return block;
}

std::vector<std::uint8_t> blockFileBytes(const std::vector<std::uint8_t>& data) {
    if (data.size() > 0xFFFF) throw std::length_error("a block file holds at most 65535 bytes");
    std::vector<std::uint8_t> file(7 + data.size(), 0);
    file[0] = 0xFD;
    file[5] = static_cast<std::uint8_t>(data.size() & 0xFF);
    file[6] = static_cast<std::uint8_t>(data.size() >> 8);
    std::copy(data.begin(), data.end(), file.begin() + 7);
    return file;
}

}  // namespace zk
