#include "terraformer/wx/TerrainSettingsDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dcclient.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "terraformer/shell/TerraformerState.h"
#include "terraformer/wx/DetailSettingsDialog.h"
#include "terraformer/wx/PreviewPanel.h"

namespace terraformer {

namespace {

struct SliderPlace {
    int sliderId;
    int labelId;
    int minimum, maximum;
    const char* caption;
    int x, y;
    // The stored reflection byte falls as the percent its label shows rises: its knob runs the
    // other way, so that it stands at the right end when the label reads 100%.
    bool reversed = false;

    int knobOf(int value) const { return reversed ? minimum + maximum - value : value; }
};
constexpr SliderPlace kSliderPlaces[] = {
    {kGroundRepeatsSlider, kGroundRepeatsLabel, 1, 255, "Repeats:", 118, 176},
    {kDetailRepeatsSlider, kDetailRepeatsLabel, 1, 255, "Repeats:", 271, 176},
    {kWaterRepeatsSlider, kWaterRepeatsLabel, 1, 255, "Repeats:", 535, 176},
    {kReflectionSlider, kReflectionLabel, 0, 255, "Reflection:", 535, 226, true},
    {kWavesSlider, kWavesLabel, 0, 100, "Waves:", 535, 276},
};

const SliderPlace* placeOf(int sliderId) {
    for (const SliderPlace& place : kSliderPlaces) {
        if (place.sliderId == sliderId) {
            return &place;
        }
    }
    return nullptr;
}

constexpr const char* kPreviewCaptions[] = {"Ground Texture", "Detail Texture", "Water Texture"};

} // namespace

TerrainSettingsDialog::TerrainSettingsDialog(wxWindow* owner, TerrainModel& terrain)
    : wxDialog(owner, wxID_ANY, "Terrain Settings..."), dialogModel(terrain), terrain(terrain) {
    for (size_t slot = 0; slot < kSettingsPreviewPlaces.size(); ++slot) {
        new wxStaticText(this, wxID_ANY, kPreviewCaptions[slot],
                         wxPoint(kSettingsPreviewPlaces[slot].drawX, kSettingsPreviewPlaces[slot].drawY - 20));
    }
    new wxStaticText(this, wxID_ANY, "Land:", wxPoint(10, 18));
    for (int id = kFirstLandPresetButton; id <= kLastLandPresetButton; ++id) {
        new wxButton(this, id, kLandPresets[static_cast<size_t>(id - kFirstLandPresetButton)].name,
                     wxPoint(10, 38 + (id - kFirstLandPresetButton) * 28), wxSize(96, -1));
    }
    new wxStaticText(this, wxID_ANY, "Water:", wxPoint(420, 18));
    for (int id = kFirstWaterPresetButton; id <= kLastWaterPresetButton; ++id) {
        new wxButton(this, id, kWaterPresets[static_cast<size_t>(id - kFirstWaterPresetButton)].name,
                     wxPoint(420, 38 + (id - kFirstWaterPresetButton) * 28), wxSize(100, -1));
    }
    for (const SliderPlace& place : kSliderPlaces) {
        new wxStaticText(this, wxID_ANY, place.caption, wxPoint(place.x, place.y));
        new wxSlider(this, place.sliderId, place.knobOf(dialogModel.sliderValue(place.sliderId)), place.minimum,
                     place.maximum,
                     wxPoint(place.x, place.y + 16), wxSize(96, -1));
        new wxStaticText(this, place.labelId, "", wxPoint(place.x + 100, place.y + 20), wxSize(40, -1));
    }
    new wxCheckBox(this, kDetailEnabledBox, "Enabled", wxPoint(271, 226));
    new wxCheckBox(this, kWaterEnabledBox, "Enabled", wxPoint(535, 326));
    new wxButton(this, kTerrainDetailButton, "Terrain Detail", wxPoint(118, 226), wxSize(128, -1));
    new wxButton(this, wxID_OK, "OK", wxPoint(480, 360), wxSize(85, -1));
    new wxButton(this, wxID_CANCEL, "Cancel", wxPoint(575, 360), wxSize(85, -1));
    SetClientSize(672, 400);
    showModel();

    dialogModel.detailDialog = [this](int& width, int& depth, const DetailGrid& terrainGrid) {
        return openDetailSettingsDialog(this, width, depth, terrainGrid);
    };
    Bind(wxEVT_PAINT, &TerrainSettingsDialog::onPaint, this);
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) { clickAt(event.GetX(), event.GetY()); });
    Bind(wxEVT_SLIDER, [this](wxCommandEvent& event) { moveSlider(event.GetId(), event.GetInt()); });
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) { dialogModel.setBoxChecked(event.GetId(), event.IsChecked()); });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { pressPreset(event.GetId()); }, kFirstWaterPresetButton,
         kLastLandPresetButton);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { pressTerrainDetail(); }, kTerrainDetailButton);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (const int code = applyOk()) {
            EndModal(code);
        }
    }, wxID_OK);
}

// Sets every slider, label and box from the working copy.
void TerrainSettingsDialog::showModel() {
    for (const SliderPlace& place : kSliderPlaces) {
        wxDynamicCast(FindWindow(place.sliderId), wxSlider)->SetValue(place.knobOf(dialogModel.sliderValue(place.sliderId)));
        FindWindow(place.labelId)->SetLabel(dialogModel.labelText(place.labelId));
    }
    for (const int id : {int(kDetailEnabledBox), int(kWaterEnabledBox)}) {
        wxDynamicCast(FindWindow(id), wxCheckBox)->SetValue(dialogModel.boxChecked(id));
    }
}

// The event carries the knob's place; a reversed slider's value runs the other way.
void TerrainSettingsDialog::moveSlider(int sliderId, int value) {
    const SliderPlace* place = placeOf(sliderId);
    dialogModel.setSliderValue(sliderId, place != nullptr ? place->knobOf(value) : value);
    showModel();
}

void TerrainSettingsDialog::pressPreset(int buttonId) {
    dialogModel.pressPreset(buttonId);
    showModel();
    Refresh();
}

void TerrainSettingsDialog::clickAt(int x, int y) {
    if (dialogModel.clickAt(x, y)) {
        Refresh();
    }
}

void TerrainSettingsDialog::pressTerrainDetail() { dialogModel.pressTerrainDetail(); }

int TerrainSettingsDialog::applyOk() {
    return dialogModel.ok(terrain) == TerrainSettingsDialogModel::OkResult::Close ? wxID_OK : 0;
}

void TerrainSettingsDialog::onPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    for (size_t slot = 0; slot < kSettingsPreviewPlaces.size(); ++slot) {
        const PreviewPlace& place = kSettingsPreviewPlaces[slot];
        drawPreview(dc, dialogModel.preview(static_cast<int>(slot)), place.drawX, place.drawY, kSettingsPreviewSide,
                    kSettingsPreviewSide);
    }
}

int openTerrainSettingsDialog(wxWindow* owner) {
    TerrainSettingsDialog dialog(owner, terraformerState().terrain);
    return dialog.ShowModal();
}

} // namespace terraformer
