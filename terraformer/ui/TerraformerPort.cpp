/*
 * Supplies the default behaviour of the port and the switch that selects the port in use.
 * terraformerPort() looks up the installed port on each call, so a newly installed one takes
 * effect from the next call on. By default message boxes and process starts are passed to the
 * engine, a save question is run directly, and the window services do nothing.
 */
#include "terraformer/ui/TerraformerPort.h"

#include "engine/platform/MessageBox.h"
#include "engine/platform/ProcessStart.h"

namespace terraformer {

namespace {

// Since it is not owned, an installed port must stay alive until another one, or null, is set in
// its place.
TerraformerPort* installedPort = nullptr;

} // namespace

bool TerraformerPort::askToSaveChanges(const std::function<bool()>& question) { return question(); }

MessageAnswer TerraformerPort::showMessageBox(const std::string& text, const std::string& title,
                                              MessageButtons buttons, MessageIcon icon) {
    // The text is passed as an argument to "%s", so a percent sign in it, as a file name may hold,
    // is not read as a format.
    vx3d::system::showMessageBox(vx3d::system::messageBoxFlagsOf(icon), title.c_str(), "%s", text.c_str());
    // No button press comes back from the call above, so the answer follows from the offered
    // buttons alone.
    return neutralAnswer(buttons);
}

void TerraformerPort::setUndoEnabled(bool) {}
void TerraformerPort::setStatusText(int, const std::string&) {}
void TerraformerPort::repaint() {}
void TerraformerPort::startCameraTimer(int) {}
void TerraformerPort::stopCameraTimer() {}
void TerraformerPort::setCursorVisible(bool) {}
void TerraformerPort::centreCursor() {}
void TerraformerPort::setCommandEnabled(int, bool) {}
void TerraformerPort::setCommandChecked(int, bool) {}
void TerraformerPort::setCommandText(int, const std::string&) {}
void TerraformerPort::closeMainWindow() {}

bool TerraformerPort::launchProcess(const std::vector<std::string>& arguments) {
    return vx3d::system::startProcess(arguments);
}

bool TerraformerPort::showOpenFileDialog(std::string&, const std::string&, const std::string&, const std::string&,
                                         const std::string&) {
    // To the caller this looks like a cancelled dialog, with path left as it was.
    return false;
}

bool TerraformerPort::showSaveFileDialog(std::string&, const std::string&, const std::string&, const std::string&,
                                         const std::string&) {
    return false;
}

bool TerraformerPort::chooseColour(RgbColour&) { return false; }

bool TerraformerPort::openApplyFilterDialog() { return false; }
bool TerraformerPort::openAdjustHeightDialog() { return false; }
bool TerraformerPort::openMarkerAreaDialog() { return false; }
bool TerraformerPort::openSmoothStrengthDialog() { return false; }
bool TerraformerPort::openTerrainSettingsDialog() { return false; }
bool TerraformerPort::openGeneratorDialog() { return false; }
bool TerraformerPort::openCreateTextureDialog() { return false; }
void TerraformerPort::openAboutDialog() {}

void setTerraformerPort(TerraformerPort* port) { installedPort = port; }

TerraformerPort& terraformerPort() {
    static TerraformerPort defaultPort;
    return installedPort != nullptr ? *installedPort : defaultPort;
}

} // namespace terraformer
