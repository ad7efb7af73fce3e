#pragma once
#include <wx/propdlg.h>

#include <memory>
#include <vector>

#include "editor/dialogs/CoasterSettingsSheetModel.h"
#include "editor/wx/dialogs/ModelControls.h"

// The coaster settings sheet's view: three pages (type, trains, colours) without Apply. A page
// counts as shown once the user opened it; the first page shows at once.
class CSettingsDialog : public wxPropertySheetDialog {
public:
    CSettingsDialog(wxWindow* parent, CoasterSettingsSheetModel& model);

    // What the OK button does, also for tests: true when the sheet ended with OK.
    bool pressOk();
    // Opens a page as the user's click on its tab does.
    void openPage(int page);

private:
    void refreshAll();

    CoasterSettingsSheetModel& model;
    std::vector<std::unique_ptr<ModelControls>> pages;
};
