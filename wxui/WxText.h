#pragma once
#include <wx/string.h>

#include <string>

// The editor keeps its texts as UTF-8 std::strings; wx takes and gives wxString. Bytes that are
// not UTF-8 (a Latin-1 text from an old file) are shown as Latin-1 rather than as nothing.
wxString toWx(const std::string& text);
std::string fromWx(const wxString& text);
