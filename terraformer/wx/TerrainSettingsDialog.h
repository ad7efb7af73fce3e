#pragma once
#include <wx/dialog.h>

#include "terraformer/dialogs/TerrainSettingsDialogModel.h"

namespace terraformer {

// The Terrain Settings dialog: the three texture previews (drawn on the dialog, clicked to
// choose an image), the repeats, reflection and waves sliders, the two "Enabled" boxes, the land
// and water presets and Terrain Detail, over the model's working copy. OK applies it to the
// terrain it was given; Cancel drops it.
class TerrainSettingsDialog : public wxDialog {
public:
    TerrainSettingsDialog(wxWindow* owner, TerrainModel& terrain);

    TerrainSettingsDialogModel& model() { return dialogModel; }

    // What the controls do, callable without the user. applyOk answers the code the dialog ends
    // with, or 0 when it stays open.
    void moveSlider(int sliderId, int value);
    void pressPreset(int buttonId);
    void clickAt(int x, int y);
    void pressTerrainDetail();
    int applyOk();

private:
    void showModel();
    void onPaint(wxPaintEvent& event);

    TerrainSettingsDialogModel dialogModel;
    TerrainModel& terrain;
};

// Runs the dialog modally over the program's terrain; wxID_OK when the settings were applied.
int openTerrainSettingsDialog(wxWindow* owner);

} // namespace terraformer
