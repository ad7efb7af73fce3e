#pragma once
#include <wx/dialog.h>

#include "terraformer/dialogs/AdjustHeightDialogModel.h"

namespace terraformer {

// The Adjust Height dialog: raise, lower or set the heights by the typed amount, over the
// model. OK adjusts the terrain it was given and closes.
class AdjustHeightDialog : public wxDialog {
public:
    AdjustHeightDialog(wxWindow* owner, TerrainModel& terrain, HeightFilterSettings& settings);

    AdjustHeightDialogModel& model() { return dialogModel; }
    // What OK does, callable without a click: the code the dialog ends with.
    int applyOk();

private:
    AdjustHeightDialogModel dialogModel;
    TerrainModel& terrain;
    HeightFilterSettings& settings;
};

// Runs the dialog modally over the program's terrain; wxID_OK when the heights were adjusted.
int openAdjustHeightDialog(wxWindow* owner);

} // namespace terraformer
