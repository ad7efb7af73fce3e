/*
 * Hands the web site address from the options to the port's browser opener and, if that returns
 * false, shows an error box quoting the address.
 */
#include "editor/workers/WebSiteWorker.h"

#include "editor/base/EditorContext.h"
#include "editor/base/EditorOptions.h"
#include "editor/shell/ShellServices.h"
#include "editor/ui/UserInterfacePort.h"

void OnHelpWebSite(EditorContext& context) {
    const std::string& address = context.getOptions().webSiteAddress;
    if (!context.getPort().openInBrowser(address)) {
        showWrappedMessageBox("Cannot open \"" + address + "\" in a browser.", "Error", UserInterfacePort::kMessageOk,
                              UserInterfacePort::kIconError);
    }
}
