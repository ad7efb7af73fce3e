#pragma once
#include <cstddef>
#include <string>

namespace terraformer {

// The terrain editor's dialogs read a number field from its first nine characters only.
inline constexpr size_t kDialogNumberLength = 9;

// The decimal number at the start of the field's first nine characters, read without the
// process locale; 0 for text that is no number, and for one too large to be finite (an
// infinity would spread through the heights it multiplies).
float readDialogNumber(const std::string& text);

// "%0.1f" and "%0.2f" with '.' as the decimal point whatever the locale.
std::string formatOneDecimal(float value);
std::string formatTwoDecimals(float value);

} // namespace terraformer
