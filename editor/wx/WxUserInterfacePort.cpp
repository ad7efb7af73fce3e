/*
 * Answers the editor's user interface requests with wx windows. View calls go through getMainView,
 * menu and position bar calls through CMainFrame::get, and panel calls through the panel getters;
 * the window is looked up on each call, and a missing one means no action or a neutral answer.
 * Dialogs, message boxes aside, get mainWindow as their parent, which the application sets once
 * the frame is made and clears when it is destroyed. The only other state is the busy cursor count
 * and the save question rule.
 */
#include "editor/wx/WxUserInterfacePort.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/utils.h>

#include <wx/toplevel.h>

#include "editor/base/EditorOptions.h"
#include "editor/workers/FileChoosers.h"
#include "wxui/WxText.h"
#include "editor/wx/controls/CPosReBar.h"
#include "editor/wx/dialogs/AboutDialog.h"
#include "editor/wx/dialogs/FileDialogs.h"
#include "editor/wx/dialogs/InsertElementDialog.h"
#include "editor/wx/dialogs/ProgressDialog.h"
#include "editor/wx/dialogs/SettingsDialogs.h"
#include "editor/wx/dialogs/TipOfTheDayDialog.h"
#include "editor/wx/dialogs/WxMessageBox.h"
#include "editor/wx/frame/CMainFrame.h"
#include "editor/wx/panels/EditorPanels.h"
#include "editor/wx/panels/SupportTubePanel.h"
#include "editor/wx/panels/VertexPanel.h"
#include "editor/wx/view/CMainView.h"
#include "engine/platform/ProcessStart.h"
#include "engine/platform/Shell.h"
#include "wxui/WxFileDialogs.h"

int WxUserInterfacePort::showMessageBox(const std::string& text, const std::string& title, int type, int icon) {
    return showWxMessageBox(text, title, type, icon);
}

// The rule gets the question as a callable, so it decides whether and when the question is asked.
// An empty rule tests false, and the question then runs directly.
bool WxUserInterfacePort::askToSaveChanges(const std::function<bool()>& question) {
    return saveQuestionRule ? saveQuestionRule(question) : question();
}

bool WxUserInterfacePort::runColourDialog(uint32_t& colour) {
    // Red is in the lowest byte, then green, then blue: 0x00204080 opens the chooser with red 128,
    // green 64 and blue 32.
    wxColour chosen(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
    if (!wxui::runColourDialog(mainWindow, chosen, false)) {
        return false;
    }
    // The top byte becomes 0xFF whatever it held before, so confirming 0x00204080 unchanged gives
    // 0xFF204080. A cancelled dialog has returned above and leaves the caller's value untouched.
    colour = static_cast<uint32_t>(chosen.Red()) | (static_cast<uint32_t>(chosen.Green()) << 8) |
             (static_cast<uint32_t>(chosen.Blue()) << 16) | 0xFF000000u;
    return true;
}

// wx busy cursors nest, so each begin needs its own end. The count drops surplus "off" calls: on,
// on, off, off, off makes two begins and two ends, and the last call does nothing.
void WxUserInterfacePort::setWaitCursor(bool on) {
    if (on) {
        ++busyCount;
        wxBeginBusyCursor();
    } else if (busyCount > 0) {
        --busyCount;
        wxEndBusyCursor();
    }
}

void WxUserInterfacePort::setMouseCursorVisible(bool visible) {
    if (CMainView* view = getMainView()) {
        view->setCursorVisible(visible);
    }
}

// Uses the same visibility switch as setMouseCursorVisible, so whichever of the two was called
// last decides whether the pointer shows.
void WxUserInterfacePort::clipMouseCursor(bool clip) {
    if (CMainView* view = getMainView()) {
        view->setCursorVisible(!clip);
    }
}

void WxUserInterfacePort::warpMouseCursor(int viewX, int viewY) {
    if (CMainView* view = getMainView()) {
        view->warpPointer(viewX, viewY);
    }
}

void WxUserInterfacePort::setViewCursor(int kind) {
    if (CMainView* view = getMainView()) {
        view->setToolCursor(kind);
    }
}

void WxUserInterfacePort::captureMouse() {
    if (CMainView* view = getMainView()) {
        view->captureMouse();
    }
}

void WxUserInterfacePort::releaseMouse() {
    if (CMainView* view = getMainView()) {
        view->releaseMouse();
    }
}

// Refresh only marks the canvas for a later repaint, so several calls in a row are cheap. Passing
// false leaves the background unerased, which avoids flicker. The canvas is tested apart from the
// view.
void WxUserInterfacePort::invalidateView() {
    if (CMainView* view = getMainView(); view != nullptr && view->getCanvas() != nullptr) {
        view->getCanvas()->Refresh(false);
    }
}

void WxUserInterfacePort::setViewScrollPosition(int x, int y) {
    if (CMainView* view = getMainView()) {
        view->setScrollPosition(x, y);
    }
}

void WxUserInterfacePort::setViewScrollSizes(int totalWidth, int totalHeight, int pageWidth, int pageHeight,
                                             int lineWidth, int lineHeight) {
    if (CMainView* view = getMainView()) {
        view->setScrollSizes(totalWidth, totalHeight, pageWidth, pageHeight, lineWidth, lineHeight);
    }
}

// Zeroed first, so the caller gets 0, 0 rather than leftover values when there is no view.
void WxUserInterfacePort::getViewScrollPosition(int& x, int& y) {
    x = 0;
    y = 0;
    if (CMainView* view = getMainView()) {
        view->getScrollPosition(x, y);
    }
}

// The tests run left to right, so makeCurrent is reached only on a view that reports itself ready.
// On false no context was made current here, and the caller should not go on to GL calls.
bool WxUserInterfacePort::makeViewGLCurrent() {
    CMainView* view = getMainView();
    return view != nullptr && view->isReady() && view->makeCurrent();
}

int WxUserInterfacePort::getColorDepth() { return wxDisplayDepth(); }

void WxUserInterfacePort::getViewGLStrings(std::string& vendor, std::string& renderer, std::string& version) {
    if (CMainView* view = getMainView()) {
        view->getGLStrings(vendor, renderer, version);
        return;
    }
    // The class name is needed: a plain call would come back to this override and recurse.
    UserInterfacePort::getViewGLStrings(vendor, renderer, version);
}

// The pointer is converted from wxWindow*, so a receiver has to cast it back to exactly that type.
// It is null while no main window is set.
void* WxUserInterfacePort::getMainWindowHandle() { return mainWindow; }

void WxUserInterfacePort::showTipOfTheDay(bool& showAtStartup) { showTipOfTheDayDialog(mainWindow, showAtStartup); }

void WxUserInterfacePort::showVertexPanel() {
    // Only once both panels exist, as the frame makes them together.
    if (getVertexPanel() != nullptr && getSupportTubePanel() != nullptr) {
        getVertexPanel()->showAndActivate();
    }
}

// Waits for both panels, as showVertexPanel does, although it shows only one.
void WxUserInterfacePort::showSupportTubePanel() {
    if (getVertexPanel() != nullptr && getSupportTubePanel() != nullptr) {
        getSupportTubePanel()->showAndActivate();
    }
}

bool WxUserInterfacePort::isSupportTubePanelVisible() {
    return getSupportTubePanel() != nullptr && getSupportTubePanel()->IsShown();
}

// A null record is passed on as it is, so the panel has to deal with it.
void WxUserInterfacePort::updateVertexPanel(const VertexPanelRecord* record) {
    if (VertexPanel* panel = getVertexPanel()) {
        panel->update(record);
    }
}

void WxUserInterfacePort::updateSupportTubePanel(const BeamSelectionInfo* info) {
    if (SupportTubePanel* panel = getSupportTubePanel()) {
        panel->update(info);
    }
}

void WxUserInterfacePort::setDocumentTitle(const std::string& title) {
    // A caption belongs to top-level windows, hence the cast. A null mainWindow casts to null too,
    // so a title set without a frame is dropped.
    if (auto* frame = dynamic_cast<wxTopLevelWindow*>(mainWindow)) {
        frame->SetTitle(toWx(title + " - Tarvelon Editor"));
    }
}

// The leading :: picks the free function; without it the name would find this method. The handle
// returned here is what the update, advance and close calls take back.
void* WxUserInterfacePort::openProgressDialog(const std::string& text, const std::string& title) {
    return ::openProgressDialog(mainWindow, text, title);
}

// The cast is unchecked: the handle must come from openProgressDialog and must not be used once
// its dialog is closed.
void WxUserInterfacePort::updateProgressDialog(void* dialog, int position, const std::string& text) {
    ::updateProgressDialog(static_cast<CProgressDialog*>(dialog), position, text);
}

void WxUserInterfacePort::advanceProgressDialog(void* dialog, int step) {
    ::advanceProgressDialog(static_cast<CProgressDialog*>(dialog), step);
}

void WxUserInterfacePort::closeProgressDialog(void* dialog) {
    ::closeProgressDialog(static_cast<CProgressDialog*>(dialog));
}

// Both open kinds share one call and differ only in whether several files may be chosen; success
// means a count above zero.
bool WxUserInterfacePort::runFileDialog(const FileDialogRequest& request, std::vector<std::string>& paths) {
    switch (request.kind) {
    case FileDialogKind::Open:
    case FileDialogKind::OpenSeveral:
        return ::showFileOpenDialog(mainWindow, request.defaultExtension, request.initialFolder, request.strict,
                                    request.kind == FileDialogKind::OpenSeveral, request.filter, paths) > 0;
    case FileDialogKind::Save: {
        // A local string takes the answer, so a cancelled save leaves the caller's list as it was.
        std::string path;
        if (!::showFileSaveDialog(mainWindow, request.defaultExtension, request.initialFolder, request.strict,
                                  request.filter, fileNameOf(request.startPath), &path)) {
            return false;
        }
        // Replaces whatever the list held, so after a successful save it has exactly one entry.
        paths.assign(1, path);
        return true;
    }
    }
    // Reached only by a kind outside the cases above, which counts as cancelled.
    return false;
}

// This and the other segment dialogs hand the caller's own structs on by reference and return the
// dialog function's answer unchanged.
bool WxUserInterfacePort::showTrackSegmentSettingsDialog(TrackSegmentSettings& track) {
    return runTrackSegmentSettingsDialog(mainWindow, track);
}

bool WxUserInterfacePort::showTransportSegmentSettingsDialog(TrackSegmentSettings& track,
                                                             TransportSectionSettings& section) {
    return runTransportSegmentSettingsDialog(mainWindow, track, section);
}

bool WxUserInterfacePort::showLiftSegmentSettingsDialog(TrackSegmentSettings& track, LiftSectionSettings& section) {
    return runLiftSegmentSettingsDialog(mainWindow, track, section);
}

bool WxUserInterfacePort::showBrakeSegmentSettingsDialog(TrackSegmentSettings& track, BrakeSectionSettings& section) {
    return runBrakeSegmentSettingsDialog(mainWindow, track, section);
}

bool WxUserInterfacePort::showStationSegmentSettingsDialog(TrackSegmentSettings& track,
                                                           StationSectionSettings& section) {
    return runStationSegmentSettingsDialog(mainWindow, track, section);
}

// The chooser goes in as a callback, so the dialog code need not know the worker behind its
// button. The terrain and track info dialogs do the same with theirs.
bool WxUserInterfacePort::showCoasterSettingsDialog(CoasterSettings& settings) {
    return runCoasterSettingsDialog(mainWindow, settings, chooseTrainTextures);
}

bool WxUserInterfacePort::showTerrainSettingsDialog(TerrainSettings& settings) {
    return runTerrainSettingsDialog(mainWindow, settings, chooseTerrainTexture);
}

bool WxUserInterfacePort::showTrackInfoDialog(TrackInfoSettings& settings) {
    return runTrackInfoDialog(mainWindow, settings, chooseEnvironment);
}

bool WxUserInterfacePort::showPreferencesDialog(PreferencesSettings& settings) {
    return runPreferencesDialog(mainWindow, settings);
}

bool WxUserInterfacePort::showStatisticsDialog(StatisticsSettings& settings) {
    return runStatisticsDialog(mainWindow, settings);
}

// Asks CMainFrame for itself rather than using mainWindow, which is a plain wxWindow without the
// menu operations.
void WxUserInterfacePort::setMenuItemState(int commandId, bool enabled, bool checked) {
    if (CMainFrame* frame = CMainFrame::get()) {
        frame->setMenuItemState(commandId, enabled, checked);
    }
}

void WxUserInterfacePort::setMenuItemText(int commandId, const std::string& text) {
    if (CMainFrame* frame = CMainFrame::get()) {
        frame->setMenuItemText(commandId, text);
    }
}

bool WxUserInterfacePort::showContextMenu(int viewX, int viewY) {
    CMainFrame* frame = CMainFrame::get();
    return frame != nullptr && frame->showContextMenu(viewX, viewY);
}

// The unit system pointer is dereferenced without a test, so the options must have one set by the
// time a position bar exists.
void WxUserInterfacePort::showCursorPosition(float x, float y, float z) {
    if (CMainFrame* frame = CMainFrame::get(); frame != nullptr && frame->getPositionBar() != nullptr) {
        frame->getPositionBar()->showCursorPosition(vx3d::Vector3(x, y, z), *editorOptions().unitSystem);
    }
}

// The support, segment and vertex texts share the same guards and go to separate setters of the
// position bar, so updating one does not call for resending the others.
void WxUserInterfacePort::setSupportInfoText(const std::string& text, bool singleObject) {
    if (CMainFrame* frame = CMainFrame::get(); frame != nullptr && frame->getPositionBar() != nullptr) {
        frame->getPositionBar()->setSupportText(text, singleObject);
    }
}

void WxUserInterfacePort::setSegmentInfoText(const std::string& text, bool singleObject) {
    if (CMainFrame* frame = CMainFrame::get(); frame != nullptr && frame->getPositionBar() != nullptr) {
        frame->getPositionBar()->setSegmentText(text, singleObject);
    }
}

void WxUserInterfacePort::setVertexInfoText(const std::string& text, bool singleObject) {
    if (CMainFrame* frame = CMainFrame::get(); frame != nullptr && frame->getPositionBar() != nullptr) {
        frame->getPositionBar()->setVertexText(text, singleObject);
    }
}

// The arguments are handed on as separate strings; nothing here joins or quotes them.
bool WxUserInterfacePort::launchProcess(const std::vector<std::string>& arguments) {
    return vx3d::system::startProcess(arguments);
}

// The result matters to callers: OnHelpWebSite shows its error box when this is false.
bool WxUserInterfacePort::openInBrowser(const std::string& address) { return vx3d::system::openWithShell(address); }

std::string WxUserInterfacePort::getBrowserProgram() { return vx3d::system::findBrowserProgram(); }
bool WxUserInterfacePort::showInsertElementDialog(InsertElementSettings& settings) {
    return ::showInsertElementDialog(mainWindow, settings);
}

void WxUserInterfacePort::showAboutDialog(const AboutInfo& info) { ::showAboutDialog(mainWindow, info); }
