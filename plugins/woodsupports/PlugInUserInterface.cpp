#include "plugins/woodsupports/PlugInUserInterface.h"

namespace woodsupports {
namespace {

// Until the sheet's pages exist, every sheet is cancelled and the cursor stays as it is.
class CancellingUserInterface : public PlugInUserInterface {
public:
    int runSettingsSheet(SettingsSheetValues&) override { return kSheetCancel; }
    void setWaitCursor(bool) override {}
};

PlugInUserInterface* replaced = nullptr;

} // namespace

PlugInUserInterface& userInterface() {
    static CancellingUserInterface builtIn;
    return replaced ? *replaced : builtIn;
}

void setUserInterface(PlugInUserInterface* replacement) {
    replaced = replacement;
}

} // namespace woodsupports
