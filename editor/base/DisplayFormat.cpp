/*
 * Turns numbers into text and back with a decimal point whatever the locale. Display texts get
 * there by switching the locale around vsnprintf, while the field functions use to_chars and
 * from_chars, which ignore the locale.
 */
#include "editor/base/DisplayFormat.h"

#include <charconv>
#include <clocale>
#include <cstdarg>
#include <cstdio>
#include <vector>

#include <locale.h>

std::string formatDisplayText(size_t capacity, const char* format, ...) {
    if (capacity == 0) {
        return {};
    }
    // Made once and kept for the life of the program. If newlocale fails, previous stays null and
    // the text is formatted in the locale already in force.
    static const locale_t cNumeric = newlocale(LC_NUMERIC_MASK, "C", static_cast<locale_t>(nullptr));
    // uselocale changes the calling thread only, so other threads keep their locale; the old one
    // must be put back before returning.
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

std::string formatFloatFieldText(float value) {
    char buffer[64];
    // The longest finite value, -FLT_MAX, needs 43 characters, so 64 are enough.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2);
    return std::string(buffer, result.ptr);
}

float parseFloatFieldText(const std::string& text) {
    size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) {
        return 0.0f;
    }
    if (text[start] == '+') {
        ++start;
    }
    float value = 0.0f;
    std::from_chars(text.data() + start, text.data() + text.size(), value);
    return value;
}

bool parseWholeNumberText(const std::string& text, int& value) {
    const size_t start = text.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) {
        return false;
    }
    const size_t end = text.find_last_not_of(" \t\r\n") + 1;
    const size_t digits = text[start] == '+' ? start + 1 : start;
    int parsed = 0;
    const auto result = std::from_chars(text.data() + digits, text.data() + end, parsed);
    // The number must reach the end of the trimmed text: " +12 " gives 12, but "12a" stops at the
    // a and fails, leaving value untouched.
    if (result.ec != std::errc() || result.ptr != text.data() + end) {
        return false;
    }
    value = parsed;
    return true;
}
