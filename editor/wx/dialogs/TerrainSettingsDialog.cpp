#include "editor/wx/dialogs/TerrainSettingsDialog.h"

#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <initializer_list>

#include "editor/wx/dialogs/SettingsDialogs.h"
#include "wxui/WxText.h"

namespace {

using M = TerrainSettingsDialogModel;
constexpr int kPreviewSize = 64;
using S = ControlEntry;

// Three columns: the mode and the defaults, the land, the water; presets three to a row. Each
// texture field has a row of its own, its "Browse" and "Clear" on the row below at its right
// end, so that the field spans its column.
std::vector<ControlEntry> makeControls() {
    std::vector<ControlEntry> controls = {
        {S::kColumn, 0, ""},
        {S::kGroup, 0, "Terrain"},
        {S::kRadioGroupStart, M::kNoTerrain, "No Terrain"},
        {S::kRadio, M::kLowDetail, "Low Detail"},
        {S::kRadio, M::kNormalDetail, "Normal Detail"},
        {S::kRadio, M::kHighDetail, "High Detail"},
        {S::kButton, M::kDefaultSettings, "Default Terrain Settings"},
        {S::kButton, M::kDefaultWaterHeight, "Default Water Height"},
        {S::kButton, M::kHelp, "Help"},
        {S::kColumn, 0, ""},
        {S::kGroup, 0, "Land"},
        {S::kEdit, M::kGroundTexture, "Ground:"},
        {S::kLabel, 0, ""},
        S::beside({S::kButton, M::kGroundBrowse, "Browse"}),
        S::beside({S::kButton, M::kGroundClear, "Clear"}),
        {S::kSlider, M::kGroundRepeats, "Repeats:"},
        S::beside({S::kPreview, M::kGroundPreview, ""}),
        {S::kEdit, M::kDetailTexture, "Detail:"},
        {S::kLabel, 0, ""},
        S::beside({S::kButton, M::kDetailBrowse, "Browse"}),
        S::beside({S::kButton, M::kDetailClear, "Clear"}),
        {S::kSlider, M::kDetailRepeats, "Repeats:"},
        S::beside({S::kPreview, M::kDetailPreview, ""}),
    };
    for (int i = 0; i < kTerrainPresetCount; ++i) {
        const ControlEntry preset{S::kButton, M::kFirstGroundPreset + i, kTerrainGroundPresets[i].name};
        controls.push_back(i % 3 == 0 ? preset : S::beside(preset));
    }
    const std::vector<ControlEntry> water = {
        {S::kColumn, 0, ""},
        {S::kGroup, 0, "Water"},
        {S::kCheck, M::kEnableWater, "Enable Water"},
        {S::kEdit, M::kWaterTexture, "Water:"},
        {S::kLabel, 0, ""},
        S::beside({S::kButton, M::kWaterBrowse, "Browse"}),
        S::beside({S::kButton, M::kWaterClear, "Clear"}),
        {S::kSlider, M::kWaterRepeats, "Repeats:"},
        S::beside({S::kPreview, M::kWaterPreview, ""}),
        {S::kSlider, M::kReflection, "Reflection:"},
        {S::kSlider, M::kWaves, "Waves:"},
    };
    controls.insert(controls.end(), water.begin(), water.end());
    for (int i = 0; i < kTerrainPresetCount; ++i) {
        const ControlEntry preset{S::kButton, M::kFirstWaterPreset + i, kTerrainWaterPresets[i].name};
        controls.push_back(i % 3 == 0 ? preset : S::beside(preset));
    }
    return controls;
}

// The width in the edit's font of the widest texture name the presets offer; the images the
// program ships in its "teratextures" folder have none longer.
int widestOfferedTexture(const wxTextCtrl& edit) {
    int widest = 0;
    for (const std::string& name : presetTextureNames()) {
        widest = std::max(widest, edit.GetTextExtent(toWx(name)).x);
    }
    return widest;
}

// A texture field cut to "teratextures/Gra" hides which texture is chosen.
void widenTextureFields(wxDialog& dialog) {
    for (const int id : {M::kGroundTexture, M::kDetailTexture, M::kWaterTexture}) {
        if (auto* edit = wxDynamicCast(dialog.FindWindow(id), wxTextCtrl)) {
            edit->SetMinSize(wxSize(edit->GetSizeFromTextSize(widestOfferedTexture(*edit)).x, -1));
            edit->GetParent()->InvalidateBestSize();
        }
    }
    dialog.GetSizer()->SetSizeHints(&dialog);
}

} // namespace

TerrainSettingsDialog::TerrainSettingsDialog(wxWindow* parent, TerrainSettingsDialogModel& model)
    : ModelDialog(parent, "Terrain Settings ", model, makeControls()) {
    getControls().setPreviewSource(
        [&model](int id) { return loadTexturePreview(model.getPreviewName(id), kPreviewSize, kPreviewSize); });
    getControls().refresh();
    widenTextureFields(*this);
}

bool runTerrainSettingsDialog(wxWindow* parent, TerrainSettings& settings,
                              const std::function<bool(std::string&)>& chooseTexture) {
    TerrainSettingsDialogModel model(settings);
    model.chooseTexture = chooseTexture;
    TerrainSettingsDialog dialog(parent, model);
    return dialog.ShowModal() == wxID_OK;
}
