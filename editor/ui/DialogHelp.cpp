/*
 * Finds a page in the help folder, turns its path into a file URL and starts the browser on it.
 * The topic functions at the end each pass a fixed page and anchor to openHelpPage. It stops at
 * the first step that fails and reports that through the user-interface port.
 */
#include "editor/ui/DialogHelp.h"

#include "editor/ui/UserInterfacePort.h"
#include "engine/core/VX3DEngine.h"
#include "engine/platform/PathHelpers.h"
#include "engine/platform/Shell.h"

namespace {
const char* const kSegmentEditingPage = "TarvelonHelpSegmentEditing.html";

void showHelpError(const std::string& text) {
    userInterface().showMessageBox(text, "Error", UserInterfacePort::kMessageOk, UserInterfacePort::kIconError);
}

} // namespace

void openHelpPage(const std::string& page, const std::string& anchor) {
    std::string helpFolder;
    std::string file;
    vx3d::system::joinPath(vx3d::getBasePath(), "help", helpFolder);
    vx3d::system::joinPath(helpFolder, page, file);
    // Checked before the anchor is added: with "#lift" on the name this would look for a file that
    // does not exist.
    if (!vx3d::system::fileExists(file)) {
        showHelpError("The help file \"" + file + "\" could not be found");
        return;
    }
    LauncherPort& launcher = userInterface();
    const std::string browser = launcher.getBrowserProgram();
    if (browser.empty()) {
        showHelpError("No Internet (HTML) Browser found to open the help file");
        return;
    }
    std::string address = vx3d::system::fileUrlOf(vx3d::system::resolveExistingPath(file));
    if (!anchor.empty()) {
        address += "#" + anchor;
    }
    // Program and address are separate arguments, so blanks in either need no quoting. True only
    // means the process started; a browser that fails later is not reported.
    if (!launcher.launchProcess({browser, address})) {
        showHelpError("Cannot launch \n\"" + browser + "\"\nto display the help file.\n");
    }
}

void showTrackSegmentHelp() { openHelpPage(kSegmentEditingPage, "track"); }

void showTransportSegmentHelp() { openHelpPage(kSegmentEditingPage, "transport"); }

void showLiftSegmentHelp() { openHelpPage(kSegmentEditingPage, "lift"); }

void showStationSegmentHelp() { openHelpPage(kSegmentEditingPage, "station"); }

void showBrakeSegmentHelp() { openHelpPage(kSegmentEditingPage, "brake"); }

void showTerraformingHelp() { openHelpPage("TarvelonHelpTerraforming.html", ""); }

void showElementHelp() { openHelpPage("TarvelonHelpAdvanced.html", "element"); }
