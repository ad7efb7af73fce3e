/*
 * Shows a filter model in the dialog's controls and passes edits back to it. Data runs both ways:
 * control events write single values into the model, while showModel copies the whole model into
 * the controls at the start and after a preset. OK asks the model to filter the terrain and closes
 * only if the model agrees.
 */
#include "terraformer/wx/ApplyFilterDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "terraformer/shell/TerraformerState.h"

namespace terraformer {

ApplyFilterDialog::ApplyFilterDialog(wxWindow* owner, TerrainModel& terrain, HeightFilterSettings& settings)
    : wxDialog(owner, wxID_ANY, "Apply Filter..."), dialogModel(settings), terrain(terrain), settings(settings) {
    new wxStaticText(this, wxID_ANY, "Filter Matrix:", wxPoint(10, 10));
    for (int id = kFilterMatrixFirstField; id <= kFilterMatrixLastField; ++id) {
        const int index = id - kFilterMatrixFirstField;
        // Index 5 is column 2 of row 1, so it stands at x 138, y 60. The fields start empty
        // because showModel fills them below.
        new wxTextCtrl(this, id, "", wxPoint(10 + (index % 3) * 64, 30 + (index / 3) * 30), wxSize(58, -1));
    }
    new wxStaticText(this, wxID_ANY, "Divisor:", wxPoint(10, 128));
    new wxTextCtrl(this, kFilterDivisorField, "", wxPoint(74, 124), wxSize(58, -1));
    new wxCheckBox(this, kFilterAutoCalculateBox, "Auto Calculate", wxPoint(10, 158));
    new wxStaticText(this, wxID_ANY, "Presets:", wxPoint(220, 10));
    for (int id = kFilterFirstPresetButton; id <= kFilterLastPresetButton; ++id) {
        // The button's distance from the first preset id is the index into kFilterPresets, so ids
        // and table must keep the same order and length.
        const FilterPreset& preset = kFilterPresets[static_cast<size_t>(id - kFilterFirstPresetButton)];
        new wxButton(this, id, preset.name, wxPoint(220, 30 + (id - kFilterFirstPresetButton) * 36), wxSize(180, -1));
    }
    // The repeats row runs below the presets' column, whose buttons are taller than the fields.
    new wxStaticText(this, wxID_ANY, "Repeat:", wxPoint(10, 258));
    new wxSlider(this, kFilterRepeatsSlider, dialogModel.repeats(), kFilterRepeatsMinimum, kFilterRepeatsMaximum,
                 wxPoint(70, 250), wxSize(270, -1));
    new wxStaticText(this, kFilterRepeatsLabel, "", wxPoint(350, 258), wxSize(40, -1));
    new wxCheckBox(this, kFilterMarkedOnlyBox, "Filter Marked Areas Only", wxPoint(10, 292));
    new wxButton(this, wxID_CANCEL, "Cancel", wxPoint(220, 322), wxSize(85, -1));
    new wxButton(this, wxID_OK, "OK", wxPoint(315, 322), wxSize(85, -1));
    SetClientSize(410, 366);
    showModel();

    // Bound without an id, so one handler serves the matrix fields and the divisor; the event's id
    // tells the model which one changed. Binding after showModel keeps the filling of the controls
    // out of it.
    Bind(wxEVT_TEXT, [this](wxCommandEvent& event) {
        dialogModel.setFieldText(event.GetId(), std::string(event.GetString().utf8_str()));
    });
    Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& event) { dialogModel.setBoxChecked(event.GetId(), event.IsChecked()); });
    Bind(wxEVT_SLIDER, [this](wxCommandEvent& event) {
        dialogModel.setRepeats(event.GetInt());
        FindWindow(kFilterRepeatsLabel)->SetLabel(dialogModel.repeatsLabel());
    }, kFilterRepeatsSlider);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { pressPreset(event.GetId()); }, kFilterFirstPresetButton,
         kFilterLastPresetButton);
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) {
        // Code 0 means the model refused, and the dialog stays open with its entries.
        if (const int code = applyOk()) {
            EndModal(code);
        }
    }, wxID_OK);
}

// Sets every control from the model without sending their change events back.
void ApplyFilterDialog::showModel() {
    // ChangeValue sends no wxEVT_TEXT. SetValue would, and its handler would write into the model
    // in the middle of the refresh. The lookup goes by id, so each id must belong to a text
    // control made in the constructor, or the cast gives null.
    auto showField = [this](int id) {
        wxDynamicCast(FindWindow(id), wxTextCtrl)->ChangeValue(wxString::FromUTF8(dialogModel.fieldText(id).c_str()));
    };
    for (int id = kFilterMatrixFirstField; id <= kFilterMatrixLastField; ++id) {
        showField(id);
    }
    showField(kFilterDivisorField);
    for (const int id : {int(kFilterAutoCalculateBox), int(kFilterMarkedOnlyBox)}) {
        // For check boxes and sliders SetValue sends no event, so it needs no such substitute.
        wxDynamicCast(FindWindow(id), wxCheckBox)->SetValue(dialogModel.boxChecked(id));
    }
    wxDynamicCast(FindWindow(kFilterRepeatsSlider), wxSlider)->SetValue(dialogModel.repeats());
    FindWindow(kFilterRepeatsLabel)->SetLabel(dialogModel.repeatsLabel());
}

// The model takes the preset first, then every control is reloaded, so that whatever the preset
// changed becomes visible.
void ApplyFilterDialog::pressPreset(int buttonId) {
    dialogModel.pressPreset(buttonId);
    showModel();
}

int ApplyFilterDialog::applyOk() {
    return dialogModel.ok(terrain, settings) == ApplyFilterDialogModel::OkResult::Close ? wxID_OK : 0;
}

int openApplyFilterDialog(wxWindow* owner) {
    TerraformerState& state = terraformerState();
    ApplyFilterDialog dialog(owner, state.terrain, state.filterSettings);
    return dialog.ShowModal();
}

} // namespace terraformer
