/*
 * Formats into a buffer of the caller's size while the calling thread uses a "C" numeric locale,
 * then puts the thread's own locale back.
 */
#include "editor/shell/DisplayFormat.h"

#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include <locale.h>

std::string formatDisplayText(size_t capacity, const char* format, ...) {
    if (capacity == 0) {
        return {};
    }
    // Made once and kept; if this fails, the text is formatted in the thread's current locale.
    static const locale_t cNumeric = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    const locale_t previous = cNumeric != nullptr ? uselocale(cNumeric) : static_cast<locale_t>(nullptr);
    std::vector<char> buffer(capacity);
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vsnprintf(buffer.data(), capacity, format, arguments);
    va_end(arguments);
    if (previous != nullptr) {
        uselocale(previous);
    }
    return written < 0 ? std::string() : std::string(buffer.data());
}
