/*
 * Builds a resizable dialog from a table of control entries and lets OK end it only when the model
 * agrees. The button's handler runs pressOk, which passes the model and a focus callback to
 * endWithOk.
 */
#include "editor/wx/dialogs/ModelDialog.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "editor/dialogs/DialogModel.h"

ModelDialog::ModelDialog(wxWindow* parent, const wxString& title, DialogModel& model,
                         const std::vector<ControlEntry>& entries)
    : wxDialog(parent, wxID_ANY, title, wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      model(model) {
    auto* panel = new wxPanel(this);
    controls = std::make_unique<ModelControls>(panel, model, entries);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(panel, 1, wxEXPAND | wxALL, 8);
    sizer->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    SetSizerAndFit(sizer);
    // The handler does not skip the event, so wxDialog's own OK handling, which would not ask the
    // model, does not run.
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { pressOk(); }, wxID_OK);
}

bool ModelDialog::pressOk() {
    return endWithOk(*this, model, [this](int id) { controls->focus(id); });
}

bool endWithOk(wxDialog& dialog, DialogModel& model, const std::function<void(int)>& focus) {
    if (!model.ok()) {
        focus(model.getFocusId());
        return false;
    }
    endDialogWithOk(dialog);
    return true;
}

void endDialogWithOk(wxDialog& dialog) {
    if (dialog.IsModal()) {
        // EndModal is valid only while ShowModal runs.
        dialog.EndModal(wxID_OK);
    } else {
        dialog.SetReturnCode(wxID_OK);
        dialog.Hide();
    }
}
