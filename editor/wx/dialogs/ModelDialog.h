#pragma once
#include <wx/dialog.h>

#include <functional>
#include <memory>
#include <vector>

#include "editor/wx/dialogs/ModelControls.h"

// A settings dialog over a DialogModel: the table's controls, OK and Cancel. OK asks the model;
// a refused field keeps the dialog open with that field focused (the model has shown the
// message through the port). Cancel and closing write nothing.
class ModelDialog : public wxDialog {
public:
    ModelDialog(wxWindow* parent, const wxString& title, DialogModel& model, const std::vector<ControlEntry>& entries);

    ModelControls& getControls() { return *controls; }
    // What the OK button does, also for tests: true when the dialog ended with OK.
    bool pressOk();

private:
    DialogModel& model;
    std::unique_ptr<ModelControls> controls;
};

// Ends an accepted dialog: modal, it ends; shown modeless (as tests show it), it hides; either
// way wxID_OK is its code.
void endDialogWithOk(wxDialog& dialog);

// OK of a dialog or sheet over a model: the model's ok; refused, focus gets the field's id and
// the dialog stays; accepted, the dialog ends (modal) or hides with wxID_OK as its code.
bool endWithOk(wxDialog& dialog, DialogModel& model, const std::function<void(int)>& focus);
