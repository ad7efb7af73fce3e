#include "terraformer/wx/GeneratorDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "terraformer/TerraformerState.h"
#include "terraformer/wx/GaugeProgress.h"
#include "terraformer/wx/PreviewPanel.h"

namespace terraformer {

namespace {

// Where each slider sits and the caption above it.
struct SliderPlace {
    int sliderId;
    const char* caption;
    int y;
};
constexpr SliderPlace kSliderPlaces[] = {
    {kBlockSizeSlider, "Block Size:", 56},
    {kFlatteningSlider, "Land Flattening:", 98},
    {kCoverageSlider, "Base Water Coverage:", 140},
    {kSoftnessSlider, "Erosion Softness:", 182},
};

} // namespace

GeneratorDialog::GeneratorDialog(wxWindow* owner, TerrainModel& terrain)
    : wxDialog(owner, wxID_ANY, "Terrain Generator..."), terrain(terrain) {
    auto* plasma = new wxRadioButton(this, kPlasmaRadio, "Plasma", wxPoint(10, 8), wxDefaultSize, wxRB_GROUP);
    new wxRadioButton(this, kBlockSoftenRadio, "Block Soften", wxPoint(10, 30));
    plasma->SetValue(true);
    for (const SliderPlace& place : kSliderPlaces) {
        const GeneratorSlider* slider = nullptr;
        for (const GeneratorSlider& s : kGeneratorSliders) {
            slider = s.sliderId == place.sliderId ? &s : slider;
        }
        new wxStaticText(this, wxID_ANY, place.caption, wxPoint(10, place.y));
        new wxSlider(this, slider->sliderId, dialogModel.sliderValue(slider->sliderId), slider->minimum, slider->maximum,
                     wxPoint(10, place.y + 16), wxSize(150, -1));
        new wxStaticText(this, slider->labelId, "", wxPoint(168, place.y + 20), wxSize(50, -1));
    }
    edgesBox = new wxCheckBox(this, kEdgesAboveWaterBox, "Edge's Stay Above Water Level", wxPoint(10, 226));
    edgesBox->SetValue(dialogModel.edgesAboveWater());
    new wxButton(this, kGenerateButton, "Generate", wxPoint(10, 256), wxSize(100, -1));
    new wxButton(this, kErodeMoreButton, "Erode More", wxPoint(115, 256), wxSize(100, -1));
    gauge = new wxGauge(this, kGeneratorProgressBar, 100, wxPoint(223, 268), wxSize(256, 16));
    new wxButton(this, wxID_OK, "OK", wxPoint(300, 296), wxSize(85, -1));
    new wxButton(this, wxID_CANCEL, "Cancel", wxPoint(394, 296), wxSize(85, -1));
    preview = new PreviewPanel(this, wxID_ANY, wxPoint(223, 5), wxSize(256, 256), dialogModel.preview());
    SetClientSize(490, 336);

    Bind(wxEVT_SLIDER, &GeneratorDialog::onSlider, this);
    Bind(wxEVT_RADIOBUTTON, &GeneratorDialog::onMethod, this);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { dialogModel.setEdgesAboveWater(edgesBox->GetValue()); },
         kEdgesAboveWaterBox);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { generate(); }, kGenerateButton);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { erodeMore(); }, kErodeMoreButton);
    Bind(wxEVT_BUTTON, &GeneratorDialog::onOk, this, wxID_OK);
    refreshLabels();
    refreshEnabled();
}

void GeneratorDialog::onSlider(wxCommandEvent& event) {
    dialogModel.setSliderValue(event.GetId(), event.GetInt());
    refreshLabels();
}

void GeneratorDialog::onMethod(wxCommandEvent& event) {
    dialogModel.setMethod(event.GetId() == kBlockSoftenRadio ? GeneratorMethod::BlockSoften : GeneratorMethod::Plasma);
    refreshEnabled();
}

void GeneratorDialog::refreshLabels() {
    for (const GeneratorSlider& slider : kGeneratorSliders) {
        if (auto* label = wxDynamicCast(FindWindow(slider.labelId), wxStaticText)) {
            label->SetLabel(dialogModel.labelText(slider.labelId));
        }
    }
}

void GeneratorDialog::refreshEnabled() {
    for (const int id : {int(kBlockSizeSlider), int(kBlockSizeLabel)}) {
        FindWindow(id)->Enable(dialogModel.blockSizeEnabled());
    }
    FindWindow(kErodeMoreButton)->Enable(dialogModel.hasGenerated());
    FindWindow(wxID_OK)->Enable(dialogModel.hasGenerated());
}

void GeneratorDialog::generate() {
    dialogModel.generate(gaugeProgress(gauge));
    preview->refresh();
    refreshEnabled();
}

void GeneratorDialog::erodeMore() {
    dialogModel.erodeMore(gaugeProgress(gauge));
    preview->refresh();
}

int GeneratorDialog::applyOk() {
    switch (dialogModel.ok(terrain)) {
    case GeneratorDialogModel::OkResult::Applied:
        return wxID_OK;
    case GeneratorDialogModel::OkResult::CloseUnchanged:
        return wxID_CANCEL;
    default:
        return 0;
    }
}

void GeneratorDialog::onOk(wxCommandEvent&) {
    if (const int code = applyOk()) {
        EndModal(code);
    }
}

int openGeneratorDialog(wxWindow* owner) {
    GeneratorDialog dialog(owner, terraformerState().terrain);
    return dialog.ShowModal();
}

} // namespace terraformer
