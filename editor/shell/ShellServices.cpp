#include "editor/shell/ShellServices.h"

#include "editor/base/EditorContext.h"
#include "editor/base/LanguageTable.h"
#include "editor/base/OpenDocument.h"
#include "editor/shell/TrackWarnings.h"
#include "editor/ui/UserInterfacePort.h"
#include "engine/core/Properties.h"
#include "engine/core/VX3DEngine.h"
#include "engine/platform/PathHelpers.h"
#include "engine/platform/Shell.h"
#include "model/services/GlobalServices.h"

namespace {

constexpr const char* kSimulatorProgram = "TarvelonSimulator";


} // namespace

bool startSimulator() {
    LauncherPort& launcher = userInterface();
    std::string program;
    vx3d::system::joinPath(vx3d::getBasePath(), kSimulatorProgram, program);
    if (getDocumentPathName().empty() || isDocumentModified()) {
        saveDocument();
    }
    const std::string track = getDocumentPathName();
    if (track.empty() || isDocumentModified()) {
        return true;  // not saved: the save reported its own trouble, or was cancelled
    }
    return launcher.launchProcess({vx3d::system::toOsPath(program), "-s", track});
}

void OnCoasterStartSimulator(EditorContext&) {
    // The simulator would open an empty ride, with no train and no word why: the reason the
    // ride cannot run is said here, and nothing is saved or started.
    if (showTrackWarnings()) {
        return;
    }
    showRaisedSettings();
    if (!startSimulator()) {
        showWrappedMessageBox(getLocalizedText("edit.error.cannotstartsim"), getLocalizedText("edit.title.error"),
                              UserInterfacePort::kMessageOk, UserInterfacePort::kIconError);
    }
}

bool showContextMenu(int viewX, int viewY) { return userInterface().showContextMenu(viewX, viewY); }

std::string localizeMenuItemText(const std::string& itemText) {
    const Properties* properties = getGlobalProperties();
    const char* text = properties != nullptr ? properties->getString(itemText) : nullptr;
    if (text == nullptr) {
        return itemText;
    }
    std::string unescaped;
    unescapeText(text, unescaped);
    return unescaped;
}

void initRendererForMainWindow() { vx3d::VX3DEngine::initRenderer(userInterface().getMainWindowHandle()); }
