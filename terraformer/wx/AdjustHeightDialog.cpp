/*
 * Connects the controls to a dialog model: the constructor fills them from the model, their events
 * write changes back, and OK lets the model work on the terrain and settings. Both are held by
 * reference and must outlive the dialog.
 */
#include "terraformer/wx/AdjustHeightDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "terraformer/shell/TerraformerState.h"

namespace terraformer {

AdjustHeightDialog::AdjustHeightDialog(wxWindow* owner, TerrainModel& terrain, HeightFilterSettings& settings)
    : wxDialog(owner, wxID_ANY, "Adjust Height..."), dialogModel(settings), terrain(terrain), settings(settings) {
    const struct {
        int id;
        const char* text;
    } radios[] = {{kRaiseLandRadio, "Raise Land"}, {kLowerLandRadio, "Lower Land"}, {kExactHeightRadio, "Exact Height"}};
    for (const auto& radio : radios) {
        // The row follows from the id, so the three ids must be consecutive: distances 0, 1 and 2
        // give y 10, 34 and 58. wxRB_GROUP on the first makes the others join its group, so
        // choosing one clears the rest.
        auto* button = new wxRadioButton(this, radio.id, radio.text, wxPoint(10, 10 + (radio.id - kRaiseLandRadio) * 24),
                                         wxDefaultSize, radio.id == kRaiseLandRadio ? wxRB_GROUP : 0);
        button->SetValue(dialogModel.radioChecked(radio.id));
    }
    new wxStaticText(this, wxID_ANY, "Adjustment:", wxPoint(10, 92));
    new wxTextCtrl(this, kAdjustmentField, wxString::FromUTF8(dialogModel.fieldText().c_str()), wxPoint(100, 88),
                   wxSize(80, -1));
    auto* markedOnly = new wxCheckBox(this, kAdjustMarkedOnlyBox, "Effect Marked Area Only", wxPoint(10, 126));
    markedOnly->SetValue(dialogModel.markedOnlyChecked());
    new wxButton(this, wxID_CANCEL, "Cancel", wxPoint(20, 160), wxSize(85, -1));
    new wxButton(this, wxID_OK, "OK", wxPoint(115, 160), wxSize(85, -1));
    SetClientSize(220, 200);

    Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& event) { dialogModel.chooseRadio(event.GetId()); });
    Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
        dialogModel.setFieldText(std::string(event.GetString().utf8_str()));
    }, kAdjustmentField);
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) { dialogModel.setMarkedOnlyChecked(event.IsChecked()); },
         kAdjustMarkedOnlyBox);
    // This handler takes the place of wxDialog's own OK handling, so it must end the dialog
    // itself. Cancel has no handler here and closes through wxDialog's default.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(applyOk()); }, wxID_OK);
}

// The answer is wxID_OK in every case, so OK always closes the dialog.
int AdjustHeightDialog::applyOk() {
    dialogModel.ok(terrain, settings);
    return wxID_OK;
}

int openAdjustHeightDialog(wxWindow* owner) {
    TerraformerState& state = terraformerState();
    AdjustHeightDialog dialog(owner, state.terrain, state.filterSettings);
    return dialog.ShowModal();
}

} // namespace terraformer
