#pragma once
#include <wx/dialog.h>

#include "terraformer/dialogs/ApplyFilterDialogModel.h"

namespace terraformer {

// The Apply Filter dialog: the 3 x 3 matrix, the presets, the repeats slider, the divisor and
// the two boxes over the model. OK filters the terrain it was given; a zero divisor is refused
// with a warning and the dialog stays open.
class ApplyFilterDialog : public wxDialog {
public:
    ApplyFilterDialog(wxWindow* owner, TerrainModel& terrain, HeightFilterSettings& settings);

    ApplyFilterDialogModel& model() { return dialogModel; }

    // What the buttons do, callable without a click. applyOk answers the code the dialog ends
    // with, or 0 when it stays open.
    void pressPreset(int buttonId);
    int applyOk();

private:
    void showModel();

    ApplyFilterDialogModel dialogModel;
    TerrainModel& terrain;
    HeightFilterSettings& settings;
};

// Runs the dialog modally over the program's terrain and filter settings; wxID_OK when the
// terrain was filtered.
int openApplyFilterDialog(wxWindow* owner);

} // namespace terraformer
