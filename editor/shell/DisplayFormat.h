#pragma once
#include <cstddef>
#include <string>

// printf-style formatting of texts the user sees, with '.' as the decimal point whatever
// numeric locale the window toolkit has set; cut at capacity - 1 characters. The format must
// be a checked one (getFormatText), never outside text.
std::string formatDisplayText(size_t capacity, const char* format, ...) __attribute__((format(printf, 2, 3)));
