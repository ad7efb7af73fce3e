#pragma once
#include <cstddef>
#include <string>

// printf-style formatting of texts the user sees, with '.' as the decimal point whatever
// numeric locale the window toolkit has set; cut at capacity - 1 characters. The format must
// be a checked one (getFormatText), never outside text.
std::string formatDisplayText(size_t capacity, const char* format, ...) __attribute__((format(printf, 2, 3)));

// A number field's text: "%.2f" with a point whatever the locale.
std::string formatFloatFieldText(float value);
// The number at the start of a field's text (leading blanks and one '+' skipped, what follows
// ignored); 0 when there is none.
float parseFloatFieldText(const std::string& text);
// A whole number field (digits with an optional sign, blanks around allowed); false when the
// text holds no whole number or one beyond int.
bool parseWholeNumberText(const std::string& text, int& value);
