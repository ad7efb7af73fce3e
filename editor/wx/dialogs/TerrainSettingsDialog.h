#pragma once
#include <wx/string.h>

#include <vector>

#include "editor/dialogs/TerrainSettingsDialogModel.h"
#include "editor/wx/dialogs/ModelDialog.h"

// The terrain settings dialog's view, with the three texture previews.
class TerrainSettingsDialog : public ModelDialog {
public:
    TerrainSettingsDialog(wxWindow* parent, TerrainSettingsDialogModel& model);

private:
    void fitTextureFields();

    std::vector<wxString> fittedTexts;  // the texture fields' texts the dialog was last fitted to
};
