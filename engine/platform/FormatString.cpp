#include "engine/platform/FormatString.h"

#include <cstdio>

namespace vx3d::system {

int formatStringV(char* buffer, size_t size, const char* format, va_list arguments) {
    if (!buffer || size == 0) {
        return -1;
    }
    // An unterminated cut text would be read past the buffer's end by the next string call.
    const int length = std::vsnprintf(buffer, size, format, arguments);
    buffer[size - 1] = '\0';
    if (length < 0) {
        buffer[0] = '\0';
        return -1;
    }
    return static_cast<size_t>(length) < size ? length : -1;
}

int formatString(char* buffer, size_t size, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int length = formatStringV(buffer, size, format, arguments);
    va_end(arguments);
    return length;
}

} // namespace vx3d::system
