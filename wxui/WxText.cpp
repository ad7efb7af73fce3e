/*
 * Converts between UTF-8 std::string and wxString, passing explicit lengths instead of relying on
 * a terminator.
 */
#include "wxui/WxText.h"

wxString toWx(const std::string& text) {
    wxString converted = wxString::FromUTF8(text.data(), text.size());
    // FromUTF8 returns an empty string for invalid input.
    if (converted.empty() && !text.empty()) {
        converted = wxString(text.data(), wxConvISO8859_1, text.size());
    }
    return converted;
}

std::string fromWx(const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}
