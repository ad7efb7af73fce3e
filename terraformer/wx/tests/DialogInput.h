/*
 * Finds controls by id under a dialog, reads their state or changes it. The changing helpers
 * return after the dialog has handled the event, so a test can check the effect on its next line.
 * No lookup is checked: the id must belong to a control of the class the helper casts to, or a
 * null pointer is used.
 */
#pragma once
#include <wx/checkbox.h>
#include <wx/slider.h>
#include <wx/textctrl.h>
#include <wx/window.h>

// What the dialog tests read from controls and do to them as the user would: each control
// sends its change event to the dialog.
namespace terraformer::dialoginput {

inline wxString labelOf(wxWindow& dialog, int id) { return dialog.FindWindow(id)->GetLabel(); }
inline wxString textOf(wxWindow& dialog, int id) { return wxDynamicCast(dialog.FindWindow(id), wxTextCtrl)->GetValue(); }
inline bool checkedOf(wxWindow& dialog, int id) { return wxDynamicCast(dialog.FindWindow(id), wxCheckBox)->GetValue(); }
inline int sliderOf(wxWindow& dialog, int id) { return wxDynamicCast(dialog.FindWindow(id), wxSlider)->GetValue(); }

// No event is built here because wxTextCtrl's SetValue sends wxEVT_TEXT itself.
inline void type(wxWindow& dialog, int id, const char* text) {
    wxDynamicCast(dialog.FindWindow(id), wxTextCtrl)->SetValue(text);
}

inline void click(wxWindow& dialog, int id) {
    wxCommandEvent event(wxEVT_BUTTON, id);
    event.SetEventObject(dialog.FindWindow(id));
    dialog.ProcessWindowEvent(event);
}

// The box is set before the event goes out, so a handler sees the same state in the control and in
// the event.
inline void check(wxWindow& dialog, int id, bool checked) {
    wxDynamicCast(dialog.FindWindow(id), wxCheckBox)->SetValue(checked);
    wxCommandEvent event(wxEVT_CHECKBOX, id);
    event.SetEventObject(dialog.FindWindow(id));
    event.SetInt(checked ? 1 : 0);
    dialog.ProcessWindowEvent(event);
}

// wxSlider's SetValue sends no event, hence the one built here with the new position.
inline void slide(wxWindow& dialog, int id, int value) {
    wxDynamicCast(dialog.FindWindow(id), wxSlider)->SetValue(value);
    wxCommandEvent event(wxEVT_SLIDER, id);
    event.SetEventObject(dialog.FindWindow(id));
    event.SetInt(value);
    dialog.ProcessWindowEvent(event);
}

} // namespace terraformer::dialoginput
