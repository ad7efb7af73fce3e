/*
 * Gives the user-interface port its neutral answers, the ones a caller gets while no window layer
 * has overridden an operation. Requests with nothing to return do nothing, and questions answer
 * false, 0, null or empty text. Two bodies write to their reference arguments, the scroll position
 * and the GL texts; the dialogs leave theirs as the caller set them. Nothing here keeps state, so
 * the calls may come in any order.
 */
#include "editor/ui/UserInterfacePort.h"

// showWrappedMessageBox passes this answer on unchanged, so its callers need a path for a question
// that nobody answered.
int UserInterfacePort::showMessageBox(const std::string&, const std::string&, int, int) { return kResultNone; }

// False reads like a cancelled dialog, and the string passed by reference keeps what the caller
// put in it.
bool UserInterfacePort::runOpenFileDialog(const std::string&, const std::string&, std::string&) { return false; }

bool UserInterfacePort::runSaveFileDialog(const std::string&, const std::string&, std::string&) { return false; }

// The colour stays as it was, so a caller that ignores the answer still holds its old colour.
bool UserInterfacePort::runColourDialog(uint32_t&) { return false; }

void UserInterfacePort::setWaitCursor(bool) {}

void UserInterfacePort::setMouseCursorVisible(bool) {}

void UserInterfacePort::clipMouseCursor(bool) {}

void UserInterfacePort::warpMouseCursor(int, int) {}

void UserInterfacePort::setViewCursor(int) {}

void UserInterfacePort::captureMouse() {}

void UserInterfacePort::releaseMouse() {}

void UserInterfacePort::invalidateView() {}

void UserInterfacePort::setViewScrollPosition(int, int) {}

void UserInterfacePort::setViewScrollSizes(int, int, int, int, int, int) {}

void UserInterfacePort::getViewScrollPosition(int& x, int& y) {
    // Written rather than left alone, because a caller may pass variables it has not initialised.
    x = 0;
    y = 0;
}

// With a width or height of 0, callers must guard a division by it, as
// DDDEditorView::setupProjection does for its height.
int UserInterfacePort::getViewWidth() { return 0; }

int UserInterfacePort::getViewHeight() { return 0; }

// False tells the caller that no GL context was made current, so its GL calls must not follow.
bool UserInterfacePort::makeViewGLCurrent() { return false; }

void UserInterfacePort::releaseViewGL() {}

int UserInterfacePort::getColorDepth() { return 0; }
void UserInterfacePort::getViewGLStrings(std::string& vendor, std::string& renderer, std::string& version) {
    // Clearing drops any text left in the caller's strings from an earlier query.
    vendor.clear();
    renderer.clear();
    version.clear();
}
bool UserInterfacePort::checkViewGLCurrent() { return false; }
void* UserInterfacePort::getMainWindowHandle() { return nullptr; }

void UserInterfacePort::setDocumentTitle(const std::string&) {}

void UserInterfacePort::setMenuItemState(int, bool, bool) {}

void UserInterfacePort::setMenuItemText(int, const std::string&) {}

bool UserInterfacePort::showContextMenu(int, int) { return false; }
void UserInterfacePort::showTipOfTheDay(bool&) {}

void UserInterfacePort::showVertexPanel() {}
// The record pointer is not read, so null is accepted here.
void UserInterfacePort::updateVertexPanel(const VertexPanelRecord*) {}

void UserInterfacePort::updateSupportTubePanel(const BeamSelectionInfo*) {}

void UserInterfacePort::showSupportTubePanel() {}

bool UserInterfacePort::isSupportTubePanelVisible() { return false; }

void UserInterfacePort::showCursorPosition(float, float, float) {}

void UserInterfacePort::setSupportInfoText(const std::string&, bool) {}

void UserInterfacePort::setSegmentInfoText(const std::string&, bool) {}

void UserInterfacePort::setVertexInfoText(const std::string&, bool) {}

bool UserInterfacePort::launchProcess(const std::vector<std::string>&) { return false; }
// The null handle can go straight into the update, advance and close calls below, which ignore it,
// so a long job needs no special case for a missing dialog.
void* UserInterfacePort::openProgressDialog(const std::string&, const std::string&) { return nullptr; }
void UserInterfacePort::updateProgressDialog(void*, int, const std::string&) {}
void UserInterfacePort::advanceProgressDialog(void*, int) {}
void UserInterfacePort::closeProgressDialog(void*) {}
bool UserInterfacePort::showFileOpenDialog(const std::string&, const std::string&, const std::string&, bool,
                                           std::string&) {
    return false;
}
bool UserInterfacePort::showFileSaveDialog(const std::string&, const std::string&, const std::string&, bool,
                                           std::string&) {
    return false;
}

bool UserInterfacePort::openInBrowser(const std::string&) { return false; }
std::string UserInterfacePort::getBrowserProgram() { return {}; }

// The settings dialogs from here on answer false and leave the settings passed to them unchanged,
// so there is nothing for the caller to apply.
bool UserInterfacePort::showTrackSegmentSettingsDialog(TrackSegmentSettings&) { return false; }

bool UserInterfacePort::showTransportSegmentSettingsDialog(TrackSegmentSettings&, TransportSectionSettings&) {
    return false;
}

bool UserInterfacePort::showLiftSegmentSettingsDialog(TrackSegmentSettings&, LiftSectionSettings&) { return false; }

bool UserInterfacePort::showBrakeSegmentSettingsDialog(TrackSegmentSettings&, BrakeSectionSettings&) { return false; }

bool UserInterfacePort::showStationSegmentSettingsDialog(TrackSegmentSettings&, StationSectionSettings&) {
    return false;
}

bool UserInterfacePort::showCoasterSettingsDialog(CoasterSettings&) { return false; }

bool UserInterfacePort::showTerrainSettingsDialog(TerrainSettings&) { return false; }

bool UserInterfacePort::showTrackInfoDialog(TrackInfoSettings&) { return false; }

bool UserInterfacePort::showPreferencesDialog(PreferencesSettings&) { return false; }

bool UserInterfacePort::showStatisticsDialog(StatisticsSettings&) { return false; }

bool UserInterfacePort::showFileOpenMultipleDialog(const std::string&, const std::string&,
                                                   std::vector<std::string>&) {
    return false;
}

bool UserInterfacePort::showInsertElementDialog(InsertElementSettings&) { return false; }

void UserInterfacePort::showAboutDialog(const AboutInfo&) {}
