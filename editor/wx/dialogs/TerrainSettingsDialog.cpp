#include "editor/wx/dialogs/TerrainSettingsDialog.h"

#include "editor/wx/dialogs/SettingsDialogs.h"

namespace {

using M = TerrainSettingsDialogModel;
constexpr int kPreviewSize = 64;
using S = ControlEntry;

std::vector<ControlEntry> makeControls() {
    std::vector<ControlEntry> controls = {
        {S::kRadioGroupStart, M::kNoTerrain, "No Terrain"},
        {S::kRadio, M::kLowDetail, "Low Detail"},
        {S::kRadio, M::kNormalDetail, "Normal Detail"},
        {S::kRadio, M::kHighDetail, "High Detail"},
        {S::kButton, M::kDefaultSettings, "Default Terrain Settings"},
        {S::kButton, M::kDefaultWaterHeight, "Default Water Height"},
        {S::kEdit, M::kGroundTexture, "Ground:"},
        {S::kButton, M::kGroundBrowse, "Browse"},
        {S::kButton, M::kGroundClear, "Clear"},
        {S::kSlider, M::kGroundRepeats, "Repeats:"},
        {S::kPreview, M::kGroundPreview, ""},
        {S::kEdit, M::kDetailTexture, "Detail:"},
        {S::kButton, M::kDetailBrowse, "Browse"},
        {S::kButton, M::kDetailClear, "Clear"},
        {S::kSlider, M::kDetailRepeats, "Repeats:"},
        {S::kPreview, M::kDetailPreview, ""},
    };
    for (int i = 0; i < kTerrainPresetCount; ++i) {
        controls.push_back({S::kButton, M::kFirstGroundPreset + i, kTerrainGroundPresets[i].name});
    }
    const std::vector<ControlEntry> water = {
        {S::kCheck, M::kEnableWater, "Enable Water"},
        {S::kEdit, M::kWaterTexture, "Water:"},
        {S::kButton, M::kWaterBrowse, "Browse"},
        {S::kButton, M::kWaterClear, "Clear"},
        {S::kSlider, M::kWaterRepeats, "Repeats:"},
        {S::kSlider, M::kReflection, "Reflection:"},
        {S::kSlider, M::kWaves, "Waves:"},
        {S::kPreview, M::kWaterPreview, ""},
    };
    controls.insert(controls.end(), water.begin(), water.end());
    for (int i = 0; i < kTerrainPresetCount; ++i) {
        controls.push_back({S::kButton, M::kFirstWaterPreset + i, kTerrainWaterPresets[i].name});
    }
    controls.push_back({S::kButton, M::kHelp, "Help"});
    return controls;
}

} // namespace

TerrainSettingsDialog::TerrainSettingsDialog(wxWindow* parent, TerrainSettingsDialogModel& model)
    : ModelDialog(parent, "Terrain Settings ", model, makeControls()) {
    getControls().setPreviewSource(
        [&model](int id) { return loadTexturePreview(model.getPreviewName(id), kPreviewSize, kPreviewSize); });
    getControls().refresh();
}

bool runTerrainSettingsDialog(wxWindow* parent, TerrainSettings& settings,
                              const std::function<bool(std::string&)>& chooseTexture) {
    TerrainSettingsDialogModel model(settings);
    model.chooseTexture = chooseTexture;
    TerrainSettingsDialog dialog(parent, model);
    return dialog.ShowModal() == wxID_OK;
}
