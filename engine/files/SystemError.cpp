/*
 * Turns the current errno into trimmed message text.
 */
#include "engine/files/SystemError.h"

#include <cerrno>
#include <system_error>

namespace vx3d {

bool formatSystemError(std::string& text) {
    // Copied first, since later library calls may change errno.
    const int error = errno;
    if (error == 0) {
        return false;
    }
    // generic_category's message is thread-safe, unlike strerror.
    std::string message = std::generic_category().message(error);
    const size_t last = message.find_last_not_of("\r\n \t");
    // A message of nothing but blanks becomes empty.
    message.resize(last == std::string::npos ? 0 : last + 1);
    text = message;
    return true;
}

} // namespace vx3d
