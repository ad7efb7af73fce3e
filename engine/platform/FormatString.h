#pragma once
#include <cstdarg>
#include <cstddef>

namespace vx3d::system {

// printf-style formatting into a caller's buffer of size bytes. The result is always
// terminated: a text that does not fit is cut at size - 1 characters. Returns the number of
// characters written (without the terminator), or -1 when the text was cut or the format
// failed. Never pass outside text as the format.
int formatString(char* buffer, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
int formatStringV(char* buffer, size_t size, const char* format, va_list arguments);

} // namespace vx3d::system
