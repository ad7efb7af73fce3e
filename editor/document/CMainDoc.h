#pragma once
#include <string>

#include "editor/base/OpenDocument.h"
#include "editor/document/RecentFileList.h"
#include "engine/files/TrackFileType.h"

// The editor's one document: it gives the scene's track a path, a title and the modified flag,
// keeps the recent-file list, and runs the open, save and close flow (asking to save a
// modified track before New, Open and Exit). The track itself stays in the scene; the window
// layer owns the one CMainDoc and reaches it, like everything else, through getMainDoc.
class CMainDoc : public OpenDocument {
public:
    // What a new document is called, and the track file's extension and dialog filters.
    static constexpr const char* kNewTitle = "newtrack";
    static constexpr const char* kExtension = "vxtrack";
    // The open and the save dialog's filter, in the editor's form (a closing bar more).
    inline static const std::string kTrackFilter = std::string(vx3d::kTrackFileFilter) + "||";

    // Becomes the program's document (logs "Creating document"); recentFilesRoot is the
    // settings store's root the recent-file list lives under.
    explicit CMainDoc(std::string recentFilesRoot);
    ~CMainDoc() override;  // logs "Deleting document"
    CMainDoc(const CMainDoc&) = delete;
    CMainDoc& operator=(const CMainDoc&) = delete;

    // The path (empty for a track never saved) and the title: the path's file name, or
    // "newtrack". With addToRecentFiles the path goes first in the recent-file list.
    const std::string& GetPathName() const override { return pathName; }
    const std::string& GetTitle() const { return title; }
    void SetPathName(const std::string& path, bool addToRecentFiles) override;
    bool IsModified() const override { return modified; }
    void SetModifiedFlag(bool modified) override;
    // The modified flag set and the views redrawn.
    void markModified() override;
    RecentFileList& recentFiles() { return recentFileList; }
    // The path names a file this track did not come from (an import named after its design):
    // the next Save asks for the name instead of overwriting it. A new path ends this.
    void confirmPathAtNextSave() { pathNeedsConfirming = true; }

    // The document's steps: a new default track (history cleared, scene editable); the track
    // of a file (true when it loaded); the track written to a file (true when saved).
    bool OnNewDocument();
    void DeleteContents();
    bool OnOpenDocument(const std::string& path);
    bool OnSaveDocument(const std::string& path);

    // Asks "Save changes to <name>?" when the track is modified: Yes saves (as Save does),
    // No goes on without saving, Cancel or a save that did not happen stops. True when the
    // caller may go on (New, Open, Exit). Asked through the port's askToSaveChanges, so a
    // termination signal meanwhile waits for the user's answer.
    bool SaveModified();
    // The framework's New: SaveModified, then a new default track and the view's first
    // update. False when the user stopped it.
    bool newDocument();
    // The one Open of a path (File > Open, recent files, command line, dropped files): the
    // file is read first; only when it reads, SaveModified, then the read track replaces the
    // open one, the path is taken over, put first in the recent files, the document is
    // unmodified and the view's first update runs. False when stopped or failed; a file that
    // does not load says why and leaves track, path, history and flag as they were.
    bool openDocumentFile(const std::string& path);
    // Save: the track warnings, then DoFileSave.
    bool OnFileSave() override;
    // Save As: the track warnings, then the save dialog; on OK the save to the chosen
    // path, which becomes the document's and goes first in the recent files.
    bool OnFileSaveAs();
    // Saves to the current path, or through the Save As dialog when the path is empty, the
    // file is missing, none of its write permission bits is set or the path must be confirmed. False when cancelled or
    // the save failed.
    bool DoFileSave();
    // Exit: true when the program may close (SaveModified).
    bool canCloseFrame() { return SaveModified(); }

private:
    // Writes the track to path; on success the path becomes the document's (and the first
    // recent file) when replace is set.
    bool DoSave(const std::string& path, bool replace);
    // The Save As dialog, starting at the current path or "newtrack"; false when cancelled.
    bool askSavePath(std::string& path) const;
    // The view's first update after New and Open.
    void initialUpdate();
    // The title in the window's title bar, marked "*" while the track has unsaved changes.
    void showTitle() const;

    std::string pathName;
    std::string title = kNewTitle;
    bool modified = false;
    bool pathNeedsConfirming = false;
    RecentFileList recentFileList;
};

// The program's document, or null before the window layer made it and after it went.
CMainDoc* getMainDoc();

// True when the path names no file, or a file none of whose write permission bits is set
// (the bits, not access(): the superuser may write anything).
bool isReadOnlyFile(const std::string& path);
