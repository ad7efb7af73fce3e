/*
 * Lays out the generator's controls and passes what the user does to the dialog model, which holds
 * the settings and the generated preview. Slider moves and the method choice update the model
 * first and then refresh the labels or the enabled states from it. Generating and eroding run
 * inside the button handler, report through the gauge and then redraw the preview. The terrain
 * itself is handed to the model only on OK, and the model's answer decides whether the dialog
 * closes.
 */
#include "terraformer/wx/GeneratorDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gauge.h>
#include <wx/radiobut.h>
#include <wx/slider.h>
#include <wx/stattext.h>

#include "terraformer/shell/TerraformerState.h"
#include "terraformer/wx/GaugeProgress.h"
#include "terraformer/wx/PreviewPanel.h"

namespace terraformer {

namespace {

// Where each slider's caption sits; the slider follows below it. The left column ends before
// the preview at x 223, and every row leaves room for the toolkit's taller controls.
struct SliderPlace {
    int sliderId;
    const char* caption;
    int y;
};
// Each id here needs an entry in kGeneratorSliders, because the constructor uses the entry it
// finds without a null check.
constexpr SliderPlace kSliderPlaces[] = {
    {kBlockSizeSlider, "Block Size:", 56},
    {kFlatteningSlider, "Land Flattening:", 108},
    {kCoverageSlider, "Base Water Coverage:", 160},
    {kSoftnessSlider, "Erosion Softness:", 212},
};
constexpr int kCaptionHeight = 17;

} // namespace

GeneratorDialog::GeneratorDialog(wxWindow* owner, TerrainModel& terrain)
    : wxDialog(owner, wxID_ANY, "Terrain Generator..."), terrain(terrain) {
    // wxRB_GROUP starts the group that the next radio button joins, so choosing one clears the
    // other.
    auto* plasma = new wxRadioButton(this, kPlasmaRadio, "Plasma", wxPoint(10, 8), wxDefaultSize, wxRB_GROUP);
    new wxRadioButton(this, kBlockSoftenRadio, "Block Soften", wxPoint(10, 30));
    plasma->SetValue(true);
    for (const SliderPlace& place : kSliderPlaces) {
        const GeneratorSlider* slider = nullptr;
        for (const GeneratorSlider& s : kGeneratorSliders) {
            slider = s.sliderId == place.sliderId ? &s : slider;
        }
        new wxStaticText(this, wxID_ANY, place.caption, wxPoint(10, place.y));
        // Range and start value come from the model's side, only the place from the table. For
        // Block Size at y 56 the slider sits at 73 and its value label at 81.
        new wxSlider(this, slider->sliderId, dialogModel.sliderValue(slider->sliderId), slider->minimum, slider->maximum,
                     wxPoint(10, place.y + kCaptionHeight), wxSize(150, -1));
        new wxStaticText(this, slider->labelId, "", wxPoint(168, place.y + kCaptionHeight + 8), wxSize(50, -1));
    }
    // Too long for the left column: below the preview, across the dialog.
    edgesBox = new wxCheckBox(this, kEdgesAboveWaterBox, "Edge's Stay Above Water Level", wxPoint(10, 268));
    edgesBox->SetValue(dialogModel.edgesAboveWater());
    new wxButton(this, kGenerateButton, "Generate", wxPoint(10, 296), wxSize(100, -1));
    new wxButton(this, kErodeMoreButton, "Erode More", wxPoint(114, 296), wxSize(108, -1));
    gauge = new wxGauge(this, kGeneratorProgressBar, 100, wxPoint(223, 305), wxSize(256, 16));
    new wxButton(this, wxID_CANCEL, "Cancel", wxPoint(300, 338), wxSize(85, -1));
    new wxButton(this, wxID_OK, "OK", wxPoint(394, 338), wxSize(85, -1));
    // The panel keeps a reference to the model's preview image, so new contents need only a
    // refresh() and no new panel.
    preview = new PreviewPanel(this, wxID_ANY, wxPoint(223, 5), wxSize(256, 256), dialogModel.preview());
    SetClientSize(490, 380);

    // Bound without an id, so one handler serves all four sliders and tells them apart by the
    // event's id.
    Bind(wxEVT_SLIDER, &GeneratorDialog::onSlider, this);
    Bind(wxEVT_RADIOBUTTON, &GeneratorDialog::onMethod, this);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { dialogModel.setEdgesAboveWater(edgesBox->GetValue()); },
         kEdgesAboveWaterBox);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { generate(); }, kGenerateButton);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { erodeMore(); }, kErodeMoreButton);
    Bind(wxEVT_BUTTON, &GeneratorDialog::onOk, this, wxID_OK);
    // The value labels were created empty and the buttons enabled; these two calls bring them in
    // line with the model before the dialog is shown.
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

// Rewrites all the value labels from the model, whichever slider moved. An id with no static text
// behind it is passed over.
void GeneratorDialog::refreshLabels() {
    for (const GeneratorSlider& slider : kGeneratorSliders) {
        if (auto* label = wxDynamicCast(FindWindow(slider.labelId), wxStaticText)) {
            label->SetLabel(dialogModel.labelText(slider.labelId));
        }
    }
}

// Must run after anything that can change the method or hasGenerated(). Erode More and OK stay
// disabled until the model has generated something.
void GeneratorDialog::refreshEnabled() {
    for (const int id : {int(kBlockSizeSlider), int(kBlockSizeLabel)}) {
        FindWindow(id)->Enable(dialogModel.blockSizeEnabled());
    }
    FindWindow(kErodeMoreButton)->Enable(dialogModel.hasGenerated());
    FindWindow(wxID_OK)->Enable(dialogModel.hasGenerated());
}

// The call returns when the work is done; until then the gauge moves only through the callback.
// refreshEnabled comes last because a first result is what unlocks Erode More and OK.
void GeneratorDialog::generate() {
    dialogModel.generate(gaugeProgress(gauge));
    preview->refresh();
    refreshEnabled();
}

void GeneratorDialog::erodeMore() {
    dialogModel.erodeMore(gaugeProgress(gauge));
    preview->refresh();
}

// Turns the model's answer into a modal return code. 0 can stand for staying open because wxID_OK
// and wxID_CANCEL are both nonzero. CloseUnchanged ends as a cancel, so callers see wxID_OK only
// when the terrain was replaced.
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

// The event is not skipped, so the toolkit's own OK handling does not close the dialog when
// applyOk answers 0.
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
