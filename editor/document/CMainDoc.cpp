/*
 * Runs the new, open, save and close flow around a track that lives elsewhere. Replacing the track
 * goes through SaveModified first, and a false answer there ends the command with the old track in
 * place. Saves, whether from the menu or from that question, meet in DoSave, which writes the file
 * and then takes over its path. The path, title and modified flag change through their setters,
 * which keep the window title in step.
 */
#include "editor/document/CMainDoc.h"

#include <sys/stat.h>

#include "editor/base/EditorContext.h"
#include "editor/base/EditorOptions.h"
#include "editor/document/TrackFileCommands.h"
#include "editor/document/TrackMemoryLoad.h"
#include "editor/ui/UserInterfacePort.h"
#include "engine/platform/Log.h"
#include "engine/platform/PathHelpers.h"
#include "engine/platform/SystemInfo.h"
#include "model/document/TrackDocument.h"

namespace {

std::string askToSaveText(const std::string& name) {
    return vx3d::system::isGermanUserLocale() ? "Änderungen in " + name + " speichern?" : "Save changes to " + name + "?";
}

} // namespace

CMainDoc::CMainDoc(std::string recentFilesRoot) : recentFileList(std::move(recentFilesRoot)) {
    vx3d::logText("Creating document\n");
    programContext().setOpenDocument(this);
}

CMainDoc::~CMainDoc() {
    vx3d::logText("Deleting document\n");
    // Another document may have registered itself since; its registration must survive this one's
    // end.
    if (getOpenDocument() == this) {
        programContext().setOpenDocument(nullptr);
    }
}

void CMainDoc::SetPathName(const std::string& path, bool addToRecentFiles) {
    pathName = path;
    pathNeedsConfirming = false;
    if (path.empty()) {
        title = kNewTitle;
    } else {
        vx3d::system::getFileNamePart(path, title);
    }
    showTitle();
    // An empty path stands for a track without a file and has no place in the recent list.
    if (addToRecentFiles && !path.empty()) {
        recentFileList.add(path);
    }
}

void CMainDoc::SetModifiedFlag(bool isModified) {
    // The title is redrawn on a real change, so repeated edits cost nothing here.
    if (modified != isModified) {
        modified = isModified;
        showTitle();
    }
}

void CMainDoc::showTitle() const { userInterface().setDocumentTitle(modified ? "*" + title : title); }

void CMainDoc::markModified() {
    SetModifiedFlag(true);
    userInterface().invalidateView();
}

bool CMainDoc::OnNewDocument() {
    DeleteContents();
    SetPathName("", false);
    SetModifiedFlag(false);
    userInterface().invalidateView();
    return true;
}

void CMainDoc::DeleteContents() { resetForNewTrack(); }

bool CMainDoc::OnOpenDocument(const std::string& path) { return loadTrack(path) == 0; }

bool CMainDoc::OnSaveDocument(const std::string& path) { return saveTrack(path); }

bool CMainDoc::SaveModified() {
    if (!modified) {
        return true;
    }
    return userInterface().askToSaveChanges([this] {
        switch (userInterface().showMessageBox(askToSaveText(title), "Tarvelon Editor",
                                               UserInterfacePort::kMessageYesNoCancel, UserInterfacePort::kIconQuestion)) {
        case UserInterfacePort::kResultYes:
            // Goes straight to DoFileSave, so this way of saving skips the track warnings that
            // OnFileSave checks. A cancelled file dialog or a failed save gives false and stops
            // the caller.
            return DoFileSave();
        case UserInterfacePort::kResultNo:
            return true;
        default:  // Cancel, or a box that could not be shown: keep the track
            return false;
        }
    });
}

bool CMainDoc::newDocument() {
    if (!SaveModified() || !OnNewDocument()) {
        return false;
    }
    initialUpdate();
    return true;
}

bool CMainDoc::openDocumentFile(const std::string& path) {
    // The file is read before anything is asked: a file that does not load has said why and
    // leaves the open track, its path, history and modified flag as they were.
    std::unique_ptr<TrackDocument> loaded = readTrackForOpen(path);
    // The question comes after the read but before the install, because a Yes must still save the
    // old track under its old path.
    if (loaded == nullptr || !SaveModified()) {
        return false;
    }
    installOpenedTrack(*loaded);
    SetPathName(path, true);
    // Comes after the install, so the flag describes the track just read and not the one it
    // replaced.
    SetModifiedFlag(false);
    initialUpdate();
    return true;
}

bool CMainDoc::OnFileSave() {
    checkWarningsBeforeSave();
    return DoFileSave();
}

bool CMainDoc::OnFileSaveAs() {
    checkWarningsBeforeSave();
    std::string path;
    return askSavePath(path) && DoSave(path, true);
}

bool CMainDoc::DoFileSave() {
    // A new track needs no test of its own, since isReadOnlyFile answers true for an empty path.
    if (pathNeedsConfirming || isReadOnlyFile(pathName)) {
        std::string path;
        return askSavePath(path) && DoSave(path, true);
    }
    return DoSave(pathName, true);
}

bool CMainDoc::DoSave(const std::string& path, bool replace) {
    userInterface().setWaitCursor(true);
    const bool saved = OnSaveDocument(path);
    userInterface().setWaitCursor(false);
    // A failed save leaves path, title and recent files as they were.
    if (saved && replace) {
        SetPathName(path, true);
    }
    return saved;
}

bool CMainDoc::askSavePath(std::string& path) const {
    path = pathName.empty() ? std::string(kNewTitle) : pathName;
    // An accepted dialog with an empty name counts as cancelled.
    return userInterface().chooseFile(
               {FileDialogKind::Save, kTrackFilter, kExtension, editorOptions().lastTrackSavedAs}, path) &&
           !path.empty();
}

void CMainDoc::initialUpdate() { afterTrackLoaded(); }

// The cast gives null both when no document is open and when the open one is of another class.
CMainDoc* getMainDoc() { return dynamic_cast<CMainDoc*>(getOpenDocument()); }

bool isReadOnlyFile(const std::string& path) {
    struct stat status {};
    if (path.empty() || ::stat(vx3d::system::toOsPath(path).c_str(), &status) != 0) {
        return true;
    }
    // One write bit of owner, group or others is enough: mode 0444 gives true, 0644 false.
    return (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
}
