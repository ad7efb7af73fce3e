/*
 * Limits what can be typed into number fields and moves floats in and out of a window's text. Both
 * edit classes bind the same key handler with their own accept function, and the conversions also
 * work on windows that are not edits, through their label.
 */
#include "editor/wx/controls/NumberEdits.h"

#include <cctype>
#include <charconv>
#include <string>

#include "editor/base/DisplayFormat.h"
#include "wxui/WxText.h"

namespace {

// Control keys (arrows, delete, tab...) arrive as characters too: they must still work.
bool isEditingKey(int character) { return character < 32 || character == WXK_DELETE || character >= WXK_START; }

template <bool (*Accepts)(int)>
void filterCharacters(wxKeyEvent& event) {
    const int character = event.GetKeyCode();
    if (isEditingKey(character) || Accepts(character)) {
        // Skip passes the key on to the text control; without it the event ends here and nothing
        // is typed.
        event.Skip();
    }
}

} // namespace

bool acceptsIntChar(int character) {
    return (character >= '0' && character <= '9') || character == '+' || character == '-' || character == WXK_BACK;
}

bool acceptsFloatChar(int character) {
    // The range check must come first: std::ispunct is undefined for values beyond an unsigned
    // char, and key codes can be larger.
    return acceptsIntChar(character) || (character > 0 && character < 128 && std::ispunct(character) != 0);
}

CIntEdit::CIntEdit(wxWindow* parent, wxWindowID id, const wxString& value) : wxTextCtrl(parent, id, value) {
    Bind(wxEVT_CHAR, &filterCharacters<&acceptsIntChar>);
}

CFloatEdit::CFloatEdit(wxWindow* parent, wxWindowID id, const wxString& value) : wxTextCtrl(parent, id, value) {
    Bind(wxEVT_CHAR, &filterCharacters<&acceptsFloatChar>);
}

void formatFloatField(wxWindow* window, float value) {
    const std::string text = formatFloatFieldText(value);
    window->SetLabel(text);
    if (auto* edit = dynamic_cast<wxTextCtrl*>(window)) {
        // ChangeValue, unlike SetValue, sends no text event, so filling the field does not look
        // like typing.
        edit->ChangeValue(text);
    }
}

float parseFloatField(const wxWindow* window) {
    const auto* edit = dynamic_cast<const wxTextCtrl*>(window);
    return parseFloatFieldText(fromWx(edit != nullptr ? edit->GetValue() : window->GetLabel()));
}
