#include "editor/workers/WebSiteWorker.h"

#include "editor/base/EditorOptions.h"
#include "editor/shell/ShellServices.h"
#include "editor/ui/UserInterfacePort.h"

void OnHelpWebSite() {
    const std::string& address = editorOptions().webSiteAddress;
    if (!userInterface().openInBrowser(address)) {
        showWrappedMessageBox("Cannot open \"" + address + "\" in a browser.", "Error", UserInterfacePort::kMessageOk,
                              UserInterfacePort::kIconError);
    }
}
