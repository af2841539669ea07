// What the system says when a file cannot be read or written, in the
// Spanish of every other message of the studio: the C library's own words
// are English on most machines.
#pragma once

#include <exception>
#include <string>
#include <system_error>

namespace zk::studio {

// "permiso denegado", "no queda sitio en el disco" ... for an errno value or
// an error code; a reason without its Spanish words keeps the system's own.
std::string spanishReason(int errorNumber);
std::string spanishReason(const std::error_code& code);

// The message of an error the studio ends on, in Spanish: a file system
// error or a file the picture writer could not write is said again with the
// path and the reason in Spanish; any other message is the studio's own.
std::string spanishMessage(const std::exception& error);

}  // namespace zk::studio
