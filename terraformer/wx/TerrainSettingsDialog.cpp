/*
 * Lays out the Terrain Settings dialog and connects its controls to the dialog model. A control's
 * event calls one of the public methods, which changes the model's working copy; showModel then
 * writes the model back into the controls, and the previews, painted straight on the dialog, are
 * refreshed where they can change. The constructor works in a fixed order: create and measure the
 * controls, place the rows, fill in the values, then size the window around the result. The
 * terrain itself is handed to the model again only on OK.
 */
#include "terraformer/wx/TerrainSettingsDialog.h"

#include <algorithm>
#include <utility>
#include <vector>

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

// One slider with its caption and value label. Creation, placing and updating all read this table,
// so a new slider needs a row here as well as ids the model knows.
struct SliderPlace {
    int sliderId;
    int labelId;
    int minimum, maximum;
    const char* caption;
    int x;
    int row;  // of the rows under the previews
    // The stored reflection byte falls as the percent its label shows rises: its knob runs the
    // other way, so that it stands at the right end when the label reads 100%.
    bool reversed = false;

    // It is its own inverse, so the same call turns a value into a knob position and back: in the
    // range 0 to 255 the value 55 puts the knob at 200, and a knob at 200 gives 55.
    int knobOf(int value) const { return reversed ? minimum + maximum - value : value; }
};
constexpr SliderPlace kSliderPlaces[] = {
    {kGroundRepeatsSlider, kGroundRepeatsLabel, 1, 255, "Repeats:", 118, 0},
    {kDetailRepeatsSlider, kDetailRepeatsLabel, 1, 255, "Repeats:", 271, 0},
    {kWaterRepeatsSlider, kWaterRepeatsLabel, 1, 255, "Repeats:", 535, 0},
    {kReflectionSlider, kReflectionLabel, 0, 255, "Reflection:", 535, 1, true},
    {kWavesSlider, kWavesLabel, 0, 100, "Waves:", 535, 2},
};

// Null for an id that is not in the table; moveSlider allows for that.
const SliderPlace* placeOf(int sliderId) {
    for (const SliderPlace& place : kSliderPlaces) {
        if (place.sliderId == sliderId) {
            return &place;
        }
    }
    return nullptr;
}

// Indexed by preview slot, so the order and number must match kSettingsPreviewPlaces.
constexpr const char* kPreviewCaptions[] = {"Ground Texture", "Detail Texture", "Water Texture"};

} // namespace

// In the constructor's body the name terrain means the parameter, elsewhere the member. The member
// is a reference, so the terrain must outlive the dialog. The controls made with new belong to the
// dialog, which deletes them.
TerrainSettingsDialog::TerrainSettingsDialog(wxWindow* owner, TerrainModel& terrain)
    : wxDialog(owner, wxID_ANY, "Terrain Settings..."), dialogModel(terrain), terrain(terrain) {
    for (size_t slot = 0; slot < kSettingsPreviewPlaces.size(); ++slot) {
        new wxStaticText(this, wxID_ANY, kPreviewCaptions[slot],
                         wxPoint(kSettingsPreviewPlaces[slot].drawX, kSettingsPreviewPlaces[slot].drawY - 20));
    }
    new wxStaticText(this, wxID_ANY, "Land:", wxPoint(10, 18));
    new wxStaticText(this, wxID_ANY, "Water:", wxPoint(420, 18));
    // The preset buttons stand one under the other, as wide as the widest name needs.
    std::vector<wxButton*> landButtons;
    std::vector<wxButton*> waterButtons;
    // The id's distance from the first one is the index into the preset table, so ids must be
    // consecutive and follow the table's order; the water loop relies on the same.
    for (int id = kFirstLandPresetButton; id <= kLastLandPresetButton; ++id) {
        landButtons.push_back(
            new wxButton(this, id, kLandPresets[static_cast<size_t>(id - kFirstLandPresetButton)].name));
    }
    for (int id = kFirstWaterPresetButton; id <= kLastWaterPresetButton; ++id) {
        waterButtons.push_back(
            new wxButton(this, id, kWaterPresets[static_cast<size_t>(id - kFirstWaterPresetButton)].name));
    }
    // Each column starts from a width of 96 and grows to the largest best size among its buttons.
    // With a height of 30 the buttons stand at 38, 70 and 102.
    for (const auto& [buttons, x] : {std::pair{&landButtons, 10}, std::pair{&waterButtons, 420}}) {
        wxSize size(96, 0);
        for (const wxButton* button : *buttons) {
            size.IncTo(button->GetBestSize());
        }
        int y = 38;
        for (wxButton* button : *buttons) {
            button->SetSize(x, y, size.x, size.y);
            y += size.y + 2;
        }
    }
    // Rows of captioned sliders under the previews; each value label has room for the widest
    // value it shows.
    const int labelWidth = std::max(GetTextExtent("255").x, GetTextExtent("100%").x) + 4;
    int captionHeight = 0;
    int sliderHeight = 0;
    std::vector<wxWindow*> captions;
    for (const SliderPlace& place : kSliderPlaces) {
        auto* caption = new wxStaticText(this, wxID_ANY, place.caption, wxPoint(place.x, 0));
        captions.push_back(caption);
        // Placed at height 0 for now: the rows' height is known only when every caption and slider
        // has been measured.
        auto* slider = new wxSlider(this, place.sliderId, place.knobOf(dialogModel.sliderValue(place.sliderId)),
                                    place.minimum, place.maximum, wxPoint(place.x, 0), wxSize(96, -1));
        new wxStaticText(this, place.labelId, "", wxPoint(place.x + 100, 0), wxSize(labelWidth, -1));
        captionHeight = std::max(captionHeight, caption->GetSize().y);
        sliderHeight = std::max(sliderHeight, slider->GetSize().y);
    }
    // With captions 16 high and sliders 24 high a row takes 16 + 2 + 24 + 8 = 50 pixels.
    const int rowHeight = captionHeight + 2 + sliderHeight + 8;
    auto rowTop = [&](int row) {
        return kSettingsPreviewPlaces[0].drawY + kSettingsPreviewSide + 10 + row * rowHeight;
    };
    // The captions share wxID_ANY and cannot be found by id, so they are taken from the vector,
    // which was filled in table order.
    for (size_t k = 0; k < std::size(kSliderPlaces); ++k) {
        const SliderPlace& place = kSliderPlaces[k];
        const int top = rowTop(place.row);
        captions[k]->Move(place.x, top);
        FindWindow(place.sliderId)->Move(place.x, top + captionHeight + 2);
        // Centres the label on its slider: with heights 24 and 16 it starts 4 pixels below the
        // slider's top.
        FindWindow(place.labelId)->Move(place.x + 100, top + captionHeight + 2 + (sliderHeight - captionHeight) / 2);
    }
    // These three take rows that the slider table leaves free in their columns; a slider added
    // there would cover them.
    new wxButton(this, kTerrainDetailButton, "Terrain Detail", wxPoint(118, rowTop(1)), wxSize(128, -1));
    new wxCheckBox(this, kDetailEnabledBox, "Enabled", wxPoint(271, rowTop(1)));
    new wxCheckBox(this, kWaterEnabledBox, "Enabled", wxPoint(535, rowTop(3)));
    // Must come before the measuring below, so that the labels have their texts and sizes.
    showModel();
    // OK and Cancel under everything else, at the right; the dialog as wide as its controls
    // with the water column's value labels at their widest.
    int right = 0;
    int bottom = 0;
    // GetRight and GetBottom name the last pixel inside the control, hence the + 1.
    for (const wxWindow* child : GetChildren()) {
        right = std::max(right, child->GetRect().GetRight() + 1);
        bottom = std::max(bottom, child->GetRect().GetBottom() + 1);
    }
    // A static text shrinks to fit its label, so one reading "5" measures narrower than the room
    // it may need later.
    for (const SliderPlace& place : kSliderPlaces) {
        right = std::max(right, place.x + 100 + labelWidth);
    }
    right = std::max(672, right + 10);
    // Cancel before OK, in the platform's order, and made first so Tab meets them that way.
    auto* cancel = new wxButton(this, wxID_CANCEL, "Cancel", wxDefaultPosition, wxSize(85, -1));
    auto* ok = new wxButton(this, wxID_OK, "OK", wxDefaultPosition, wxSize(85, -1));
    // OK goes first, as Cancel is placed from OK's final position.
    ok->Move(right - 10 - ok->GetSize().x, bottom + 10);
    cancel->Move(ok->GetPosition().x - 10 - cancel->GetSize().x, bottom + 10);
    SetClientSize(right, ok->GetRect().GetBottom() + 11);

    // Lets the model open the detail dialog without knowing the toolkit. It captures this, which
    // holds as long as the model stays a member of the dialog.
    dialogModel.detailDialog = [this](int& width, int& depth, const DetailGrid& terrainGrid) {
        return openDetailSettingsDialog(this, width, depth, terrainGrid);
    };
    Bind(wxEVT_PAINT, &TerrainSettingsDialog::onPaint, this);
    // Only clicks on the dialog's bare surface arrive here, since the controls receive their own;
    // the previews are part of that surface.
    Bind(wxEVT_LEFT_DOWN, [this](wxMouseEvent& event) { clickAt(event.GetX(), event.GetY()); });
    Bind(wxEVT_SLIDER, [this](wxCommandEvent& event) { moveSlider(event.GetId(), event.GetInt()); });
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) { dialogModel.setBoxChecked(event.GetId(), event.IsChecked()); });
    // One range covers both groups, so the water ids must lie below the land ids, and any button
    // id between them would be taken for a preset.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { pressPreset(event.GetId()); }, kFirstWaterPresetButton,
         kLastLandPresetButton);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { pressTerrainDetail(); }, kTerrainDetailButton);
    // The event is not skipped, so the toolkit's own OK handling does not run and the dialog can
    // stay open on 0. Cancel has no handler here and closes in the toolkit's default way.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        if (const int code = applyOk()) {
            EndModal(code);
        }
    }, wxID_OK);
}

// Sets every slider, label and box from the working copy.
void TerrainSettingsDialog::showModel() {
    // Setting a slider from code sends no wxEVT_SLIDER, so this does not call moveSlider again.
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
    // An id without a table row passes its value unchanged. showModel then shows what the model
    // holds, which also updates the label.
    dialogModel.setSliderValue(sliderId, place != nullptr ? place->knobOf(value) : value);
    showModel();
}

void TerrainSettingsDialog::pressPreset(int buttonId) {
    dialogModel.pressPreset(buttonId);
    showModel();
    // showModel sets only controls; the painted previews need a repaint of their own.
    Refresh();
}

void TerrainSettingsDialog::clickAt(int x, int y) {
    // The model answers whether the click changed anything to show; otherwise no repaint is asked
    // for.
    if (dialogModel.clickAt(x, y)) {
        Refresh();
    }
}

void TerrainSettingsDialog::pressTerrainDetail() { dialogModel.pressTerrainDetail(); }

int TerrainSettingsDialog::applyOk() {
    // wxID_OK is not zero, so 0 is free to mean that the dialog stays open.
    return dialogModel.ok(terrain) == TerrainSettingsDialogModel::OkResult::Close ? wxID_OK : 0;
}

void TerrainSettingsDialog::onPaint(wxPaintEvent&) {
    // A paint handler has to create a wxPaintDC, which also marks the area as painted.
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
