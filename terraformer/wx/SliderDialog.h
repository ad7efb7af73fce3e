#pragma once
#include <wx/dialog.h>

#include "terraformer/dialogs/SliderDialogModel.h"

namespace terraformer {

// A dialog that picks one whole number on a slider with its value beside it: Marker Area and
// Auto Smooth Strength. The caller takes model().value() after OK.
class SliderDialog : public wxDialog {
public:
    SliderDialog(wxWindow* owner, const SliderDialogSetup& setup, const char* title, const char* caption, int current);

    SliderDialogModel& model() { return dialogModel; }
    // Moves the slider as the user would: the model and the label follow.
    void moveSlider(int value);

private:
    SliderDialogModel dialogModel;
};

// Run modally; on OK they set the marker size or the auto-smooth strength of the program's tool
// settings and answer wxID_OK.
int openMarkerAreaDialog(wxWindow* owner);
int openSmoothStrengthDialog(wxWindow* owner);

} // namespace terraformer
