/*
 * Passes the New and Open commands to the open document and supplies the steps for emptying a
 * track and warning before a save. The handlers work on the context they are given, while the two
 * steps reach scene and options through global accessors. Where the document or scene a step needs
 * is absent, that step is skipped.
 */
#include "editor/document/TrackFileCommands.h"

#include <filesystem>

#include "editor/base/EditorContext.h"
#include "editor/base/EditorOptions.h"
#include "editor/base/LanguageTable.h"
#include "editor/document/CMainDoc.h"
#include "editor/scene/VXScene.h"
#include "editor/shell/CommandStateTable.h"
#include "editor/shell/TrackWarnings.h"
#include "editor/ui/UserInterfacePort.h"
#include "model/document/TrackDocument.h"

namespace {

void resetPickState(EditorContext& context) {
    if (VXScene* scene = context.getScene()) {
        scene->getSelectionDrag().resetPickState();
    }
}

} // namespace

void OnFileNew(EditorContext& context) {
    resetPickState(context);
    if (auto* document = dynamic_cast<CMainDoc*>(context.getOpenDocument())) {
        document->newDocument();
    }
}

void OnFileOpen(EditorContext& context) {
    // The pick state is not reset here: installOpenedTrack forgets it when a read track replaces
    // the open one.
    auto* document = dynamic_cast<CMainDoc*>(context.getOpenDocument());
    if (document == nullptr) {
        return;
    }
    EditorOptions& options = context.getOptions();
    std::string path;
    if (!context.getPort().chooseFile(
            {FileDialogKind::Open, CMainDoc::kTrackFilter, CMainDoc::kExtension, options.lastTrackOpened}, path) ||
        path.empty()) {
        return;
    }
    // No result is checked, so the folder is remembered whatever became of the file:
    // "tracks/old/a" leaves "tracks/old".
    document->openDocumentFile(path);
    // The dialog starts in a folder, so the folder is what is remembered.
    options.lastTrackOpened = std::filesystem::path(path).parent_path().string();
}

void resetForNewTrack() {
    VXScene* scene = getScene();
    if (scene == nullptr || scene->getDocument() == nullptr) {
        return;
    }
    scene->clear();
    scene->getDocument()->newTrack();
    scene->setEditable(true, 0);
    updateUI();
}

void checkWarningsBeforeSave() {
    if (editorOptions().warnings) {
        showTrackWarnings();
    }
}
