/*
 * Turns the errors the studio ends on into Spanish by way of one table from errno values to
 * phrases. An error code is looked up by its number, while the picture writer's message, which
 * holds only text, is cut into name and reason and the reason matched against the system's
 * wording. Whatever finds no match keeps the words it came with.
 */
#include "studio/system_errors.h"

#include <array>
#include <cerrno>
#include <filesystem>
#include <string_view>
#include <utility>

#include "hosts/support/render.h"

// Windows has no error of its own for a disk quota: there a full quota is a
// full disk.
#ifndef EDQUOT
#define EDQUOT ENOSPC
#endif

namespace zk::studio {
namespace {

// Searched from the top, so the first of two equal numbers wins: where EDQUOT is ENOSPC, a full
// quota reads "no queda sitio en el disco".
constexpr std::array<std::pair<int, std::string_view>, 17> kReasons{{
    {EACCES, "permiso denegado"},
    {EPERM, "operación no permitida"},
    {ENOSPC, "no queda sitio en el disco"},
    {EDQUOT, "se ha acabado la cuota de disco"},
    {ENOENT, "no existe ese fichero o directorio"},
    {ENOTDIR, "una parte del camino no es un directorio"},
    {EISDIR, "es un directorio"},
    {EROFS, "el disco es de solo lectura"},
    {EEXIST, "ya existe"},
    {ENOTEMPTY, "el directorio no está vacío"},
    {EXDEV, "está en otro disco"},
    {ENAMETOOLONG, "el nombre es demasiado largo"},
    {ELOOP, "demasiados enlaces simbólicos seguidos"},
    {EIO, "error de lectura o escritura en el disco"},
    {EBUSY, "está en uso"},
    {EMFILE, "hay demasiados ficheros abiertos"},
    {ENOMEM, "no queda memoria"},
}};

// The picture writer's reason, "cannot write NAME: REASON", in the system's
// words or its own.
std::string spanishReason(std::string_view systemWords) {
    // The number is lost in the text, so each entry's system message is produced again and
    // compared whole.
    for (const auto& [number, words] : kReasons)
        if (std::generic_category().message(number) == systemWords) return std::string(words);
    if (systemWords == "the write failed") return "la escritura ha fallado";
    return std::string(systemWords);
}

}  // namespace

std::string spanishReason(int errorNumber) {
    for (const auto& [number, words] : kReasons)
        if (number == errorNumber) return std::string(words);
    return std::generic_category().message(errorNumber);
}

std::string spanishReason(const std::error_code& code) {
    // Another category numbers its errors in its own way, so its value must not be looked up as an
    // errno.
    return code.category() == std::generic_category() || code.category() == std::system_category()
               ? spanishReason(code.value())
               : code.message();
}

std::string spanishMessage(const std::exception& error) {
    if (const auto* fsError = dynamic_cast<const std::filesystem::filesystem_error*>(&error))
        return "no puedo escribir en " + fsError->path1().string() + ": " +
               spanishReason(fsError->code());
    constexpr std::string_view kCannotWrite = "cannot write ";
    const std::string_view text = error.what();
    // The last ": " is the cut, so a name may hold one itself: "cannot write a: b.png: REASON"
    // gives "a: b.png". The prefix holds none, so once it has matched, the length taken below
    // cannot go negative.
    const std::size_t colon = text.rfind(": ");
    if (dynamic_cast<const OutputError*>(&error) && text.starts_with(kCannotWrite) &&
        colon != std::string_view::npos)
        return "no puedo escribir " +
               std::string(text.substr(kCannotWrite.size(), colon - kCannotWrite.size())) + ": " +
               spanishReason(text.substr(colon + 2));
    return error.what();
}

}  // namespace zk::studio
