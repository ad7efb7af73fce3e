// The seam of plugins/Grainwick10.so: the settings sheet and the plug-in's messages in the
// editor's wx application, the wait cursor as wx's busy cursor. The library makes no wx
// application of its own; in a process without one (a headless host) the sheet answers Cancel
// and messages go to stderr.
#include <wx/app.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

#include "plugins/woodsupports/PlugInSettings.h"
#include "plugins/woodsupports/PlugInUserInterface.h"
#include "plugins/woodsupports/wx/DialogLayout.h"
#include "plugins/woodsupports/wx/SupportSettingsSheet.h"

namespace woodsupports {
namespace {

bool hasWxApplication() {
    return wxAppBase::GetGUIInstance() != nullptr;
}

class WxPlugInUserInterface : public PlugInUserInterface {
public:
    int runSettingsSheet(SettingsSheetValues& values) override {
        if (!hasWxApplication()) {
            return kSheetCancel;
        }
        SupportSettingsSheet sheet(wxTheApp->GetTopWindow());
        loadSettingsSheet(sheet, values);
        if (sheet.ShowModal() != wxID_OK) {
            return kSheetCancel;
        }
        // Read from the controls: a sheet answered without being shown never ran its own
        // transfer.
        readSettingsSheet(sheet, values);
        return kSheetOK;
    }

    void setWaitCursor(bool waiting) override {
        if (!hasWxApplication() || waiting == busy) {
            return;
        }
        busy = waiting;
        if (waiting) {
            wxBeginBusyCursor();
        } else {
            wxEndBusyCursor();
        }
    }

    void showMessage(const char* text) override {
        if (!hasWxApplication()) {
            printMessage(text);
            return;
        }
        wxMessageBox(fromUtf8(text), fromUtf8(kPlugInName), wxOK | wxICON_INFORMATION, wxTheApp->GetTopWindow());
    }

private:
    bool busy = false;
};

} // namespace

PlugInUserInterface& builtInUserInterface() {
    static WxPlugInUserInterface wxInterface;
    return wxInterface;
}

} // namespace woodsupports
