#pragma once
#include <wx/propdlg.h>

#include <memory>
#include <vector>

#include "editor/dialogs/PreferencesSheetModel.h"
#include "editor/wx/dialogs/ModelControls.h"

// The preferences sheet's view: pages "Common", "Grid" and "Snap" without Apply, one
// ModelControls per page model. Turning the page exchanges the page in front; a refused field
// keeps it in front (the model showed the message) with the field focused.
class CPreferencesDialog : public wxPropertySheetDialog {
public:
    CPreferencesDialog(wxWindow* parent, PreferencesSheetModel& model);

    // What a click on a page's tab does: true when that page is in front afterwards.
    bool turnTo(int page);
    // What the OK button does, also for tests: true when the sheet ended with OK.
    bool pressOk();

private:
    PreferencesSheetModel& model;
    std::vector<std::unique_ptr<ModelControls>> pages;
    bool turning = false;
};
