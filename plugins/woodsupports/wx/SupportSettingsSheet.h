#pragma once
#include <wx/propdlg.h>

#include "plugins/woodsupports/PlugInUserInterface.h"
#include "plugins/woodsupports/wx/CGlobalsPropertyPage.h"
#include "plugins/woodsupports/wx/CSegmentSettingsDialog.h"

namespace woodsupports {

inline constexpr int kGlobalPage = 0;
inline constexpr int kSegmentPage = 1;

// The tool's modal sheet: caption kPlugInName, OK and Cancel without Apply, the global page
// first and the segment page second. The pages are its children and die with it.
class SupportSettingsSheet : public wxPropertySheetDialog {
public:
    explicit SupportSettingsSheet(wxWindow* parent);

    CGlobalsPropertyPage& globalPage() { return *globals; }
    CSegmentSettingsDialog& segmentPage() { return *segment; }

private:
    CGlobalsPropertyPage* globals = nullptr;
    CSegmentSettingsDialog* segment = nullptr;
};

// Puts the values into the pages and their controls (the segment page makes its boxes now)
// and opens the page the values ask for.
void loadSettingsSheet(SupportSettingsSheet& sheet, const SettingsSheetValues& values);
// Reads the controls back into the values.
void readSettingsSheet(SupportSettingsSheet& sheet, SettingsSheetValues& values);

} // namespace woodsupports
