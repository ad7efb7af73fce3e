// The seam of the core library, which links no window library: the tool's sheet is always
// cancelled and a message goes to stderr.
#include "plugins/woodsupports/PlugInUserInterface.h"

namespace woodsupports {
namespace {

class HeadlessUserInterface : public PlugInUserInterface {
public:
    int runSettingsSheet(SettingsSheetValues&) override { return kSheetCancel; }
    void setWaitCursor(bool) override {}
    void showMessage(const char* text) override { printMessage(text); }
};

} // namespace

PlugInUserInterface& builtInUserInterface() {
    static HeadlessUserInterface headless;
    return headless;
}

} // namespace woodsupports
