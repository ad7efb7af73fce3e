#pragma once
#include <wx/dialog.h>

#include "terraformer/dialogs/DetailSettingsDialogModel.h"

namespace terraformer {

// The Terrain Detail Settings dialog: the grid's width and depth in points on two sliders, kept
// equal while the box is checked, three presets and the labels the model writes.
class DetailSettingsDialog : public wxDialog {
public:
    DetailSettingsDialog(wxWindow* owner, int width, int depth, const DetailGrid& terrainGrid = {});

    DetailSettingsDialogModel& model() { return dialogModel; }

    // What the controls do, callable without the user.
    void moveSlider(int sliderId, int value);
    void pressPreset(int buttonId);
    void setKeepEqual(bool checked);

private:
    void showModel();
    int sliderPosition(int sliderId) const;

    DetailSettingsDialogModel dialogModel;
};

// Runs the dialog modally from width x depth of the terrain's grid; afterwards both hold the
// chosen size (the given one while no slider or preset changed it), or -1 when it was
// cancelled. True for OK.
bool openDetailSettingsDialog(wxWindow* owner, int& width, int& depth, const DetailGrid& terrainGrid = {});

} // namespace terraformer
