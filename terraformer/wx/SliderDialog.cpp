/*
 * Builds a small dialog around one slider and runs it for two of the program's tool settings. The
 * model owns the number; the slider and its label are set from it after each move. runSliderDialog
 * copies the number into the setting only after OK, so the live setting does not change while the
 * user drags.
 */
#include "terraformer/wx/SliderDialog.h"

#include <wx/button.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "terraformer/shell/TerraformerState.h"

namespace terraformer {

namespace {

// setting is a reference into the program's tool settings: it gives the starting value and
// receives the result. Any code but wxID_OK leaves it alone.
int runSliderDialog(wxWindow* owner, const SliderDialogSetup& setup, const char* title, const char* caption,
                    int& setting) {
    SliderDialog dialog(owner, setup, title, caption, setting);
    const int code = dialog.ShowModal();
    if (code == wxID_OK) {
        setting = dialog.model().value();
    }
    return code;
}

} // namespace

SliderDialog::SliderDialog(wxWindow* owner, const SliderDialogSetup& setup, const char* title, const char* caption,
                           int current)
    : wxDialog(owner, wxID_ANY, title), dialogModel(setup, current) {
    new wxStaticText(this, wxID_ANY, caption, wxPoint(10, 10));
    new wxSlider(this, setup.sliderId, dialogModel.value(), setup.minimum, setup.maximum, wxPoint(10, 30),
                 wxSize(200, -1));
    new wxStaticText(this, setup.labelId, dialogModel.labelText(), wxPoint(220, 36), wxSize(30, -1));
    new wxButton(this, wxID_CANCEL, "Cancel", wxPoint(50, 76), wxSize(85, -1));
    new wxButton(this, wxID_OK, "OK", wxPoint(145, 76), wxSize(85, -1));
    SetClientSize(260, 116);
    // Dragging takes the same path as a call to moveSlider, so both keep model, slider and label
    // together.
    Bind(wxEVT_SLIDER, [this](wxCommandEvent& event) { moveSlider(event.GetInt()); }, setup.sliderId);
}

// The model takes the value first, and the slider and label then show what it holds rather than
// the raw argument. Both controls are found by the ids in the setup, which must therefore differ.
void SliderDialog::moveSlider(int value) {
    dialogModel.setValue(value);
    wxDynamicCast(FindWindow(dialogModel.setup().sliderId), wxSlider)->SetValue(dialogModel.value());
    FindWindow(dialogModel.setup().labelId)->SetLabel(dialogModel.labelText());
}

int openMarkerAreaDialog(wxWindow* owner) {
    return runSliderDialog(owner, kMarkerAreaDialog, "Marker Area...", "Marker Area Size:",
                           terraformerState().toolSettings.markerSize);
}

int openSmoothStrengthDialog(wxWindow* owner) {
    return runSliderDialog(owner, kSmoothStrengthDialog, "Auto Smooth Strength...", "Auto Smooth Strength:",
                           terraformerState().toolSettings.autoSmoothStrength);
}

} // namespace terraformer
