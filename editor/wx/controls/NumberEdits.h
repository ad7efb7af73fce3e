#pragma once
#include <wx/textctrl.h>

// Edits that take only what a number can hold: CIntEdit the digits, "+", "-" and backspace;
// CFloatEdit those and every punctuation character (so "." and "," pass). Other typed
// characters are dropped; pasted text is not filtered.
bool acceptsIntChar(int character);
bool acceptsFloatChar(int character);

class CIntEdit : public wxTextCtrl {
public:
    CIntEdit(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString);
};

class CFloatEdit : public wxTextCtrl {
public:
    CFloatEdit(wxWindow* parent, wxWindowID id, const wxString& value = wxEmptyString);
};

// The window's text as "%.2f" with a point whatever the locale; the text's number read the
// same way (leading blanks skipped, what follows the number ignored, 0 when there is none).
void formatFloatField(wxWindow* window, float value);
float parseFloatField(const wxWindow* window);
