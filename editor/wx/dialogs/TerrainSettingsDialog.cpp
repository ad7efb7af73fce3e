#include "editor/wx/dialogs/TerrainSettingsDialog.h"

#include <wx/display.h>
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

constexpr int kTextureFields[] = {M::kGroundTexture, M::kDetailTexture, M::kWaterTexture};

// The width the field needs for the widest texture name the presets offer (the images the
// program ships in its "teratextures" folder have none longer).
int widthForPresets(const wxTextCtrl& edit) {
    int widest = 0;
    for (const std::string& name : presetTextureNames()) {
        widest = std::max(widest, edit.GetTextExtent(toWx(name)).x);
    }
    return edit.GetSizeFromTextSize(widest).x;
}

// The width field needs to show its whole text, at least that of the presets' names.
int widthForText(const wxTextCtrl& edit) {
    return std::max(widthForPresets(edit), edit.GetSizeFromTextSize(edit.GetTextExtent(edit.GetValue()).x).x);
}

// The dialog's best width once the field's new minimum counts (the cached best sizes of the
// field and the windows above it are dropped).
int bestWidthAfterChangeOf(wxDialog& dialog, wxTextCtrl& changed) {
    changed.InvalidateBestSize();
    return dialog.GetBestSize().x;
}

} // namespace

void TerrainSettingsDialog::fitTextureFields() {
    // A texture field cut to "teratextures/Gra" hides which texture is chosen: each is as wide
    // as the presets' names and the name it shows (one chosen with Browse or stored in a track
    // may be longer). Only a changed name refits, so the dialog keeps a size the user gave it.
    std::vector<wxTextCtrl*> fields;
    std::vector<wxString> texts;
    for (const int id : kTextureFields) {
        if (auto* edit = wxDynamicCast(FindWindow(id), wxTextCtrl)) {
            fields.push_back(edit);
            texts.push_back(edit->GetValue());
        }
    }
    if (fields.empty() || texts == fittedTexts) {
        return;
    }
    fittedTexts = texts;
    int best = 0;
    for (wxTextCtrl* edit : fields) {
        edit->SetMinSize(wxSize(std::max(widthForText(*edit), edit->GetMinSize().GetWidth()), -1));
        best = bestWidthAfterChangeOf(*this, *edit);
    }
    // Wider than the screen, the dialog would hide its OK: the widest fields give up what it
    // lacks, never below the presets' width.
    const int screenWidth = wxDisplay(this).GetClientArea().GetWidth();
    for (int excess = best - screenWidth; excess > 0;) {
        wxTextCtrl* widest = *std::max_element(fields.begin(), fields.end(), [](wxTextCtrl* a, wxTextCtrl* b) {
            return a->GetMinSize().GetWidth() < b->GetMinSize().GetWidth();
        });
        const int cut = std::min(excess, widest->GetMinSize().GetWidth() - widthForPresets(*widest));
        if (cut <= 0) {
            break;
        }
        widest->SetMinSize(wxSize(widest->GetMinSize().GetWidth() - cut, -1));
        excess = bestWidthAfterChangeOf(*this, *widest) - screenWidth;
    }
    if (GetSizer() != nullptr) {
        GetSizer()->SetSizeHints(this);
    }
}

TerrainSettingsDialog::TerrainSettingsDialog(wxWindow* parent, TerrainSettingsDialogModel& model)
    : ModelDialog(parent, "Terrain Settings ", model, makeControls()) {
    getControls().setPreviewSource(
        [&model](int id) { return loadTexturePreview(model.getPreviewName(id), kPreviewSize, kPreviewSize); });
    getControls().setRefreshed([this] { fitTextureFields(); });
    getControls().refresh();
    // Before GTK has styled the fields (they are shown), their padding reads a few pixels short.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        event.Skip();
        if (event.IsShown()) {
            fittedTexts.clear();
            fitTextureFields();
        }
    });
}

bool runTerrainSettingsDialog(wxWindow* parent, TerrainSettings& settings,
                              const std::function<bool(std::string&)>& chooseTexture) {
    TerrainSettingsDialogModel model(settings);
    model.chooseTexture = chooseTexture;
    TerrainSettingsDialog dialog(parent, model);
    return dialog.ShowModal() == wxID_OK;
}
