/*
 * Carries out the File menu's commands on the open track and the terrain, with the dialogs and
 * messages going through the port. Opening reads the file into a separate image, asks about
 * unsaved edits and only then replaces the open track. Saving copies the terrain into the track
 * image and writes that image. The saved-terrain mark ties the commands together: it moves when
 * the terrain is kept in its proper place or replaced by a fresh one, and confirmTerrainChanges
 * relies on it.
 */
#include "terraformer/shell/TrackCommands.h"

#include <utility>

#include "terraformer/shell/TerraformerState.h"
#include "terraformer/shell/CommandIds.h"
#include "terraformer/shell/RecentFiles.h"
#include "terraformer/shell/TerrainChanges.h"
#include "terraformer/terrain/TerragenImport.h"
#include "terraformer/terrain/TerrainFiles.h"
#include "terraformer/track/TrackFileReader.h"
#include "terraformer/track/TrackFileWriter.h"
#include "terraformer/ui/TerraformerPort.h"
#include "terraformer/util/TerraText.h"

namespace terraformer {

namespace {

constexpr const char* kConfirmTitle = "Confirm...";
constexpr const char* kErrorTitle = "Error!";

void showError(const std::string& text) {
    terraformerPort().showMessageBox(text, kErrorTitle, MessageButtons::Ok, MessageIcon::Error);
}

std::string fileNameOf(const std::string& path) {
    const size_t separator = path.find_last_of("\\/");
    return separator == std::string::npos ? path : path.substr(separator + 1);
}

// The track's terrain, or the default one for a track without; the undo list starts afresh.
void takeTrackTerrain(TerraformerState& state) {
    if (state.trackImage.terrain.hasGrid()) {
        applyTrackTerrain(state.terrain, state.trackImage.terrain);
    } else {
        newTerrain(state.terrain);
    }
    // The snapshots belong to the terrain just replaced; an undo would bring parts of it back into
    // the new one.
    clearUndoSnapshots(state.terrain);
    updateUndoMenu(state.terrain);
    markTerrainSaved(state);
}

// First half of an open: path, dialog folder and status text. Callers settle the terrain next and
// finish with trackShown. The folder follows the file, so the next track dialog starts beside it.
void trackOpened(TerraformerState& state, const std::string& path) {
    state.shell.currentTrackPath = path;
    state.shell.tracksFolder = folderOf(path);
    showTrackNameInStatus(state);
}

// Second half of an open, run once trackImage holds the new track, since the preview is built from
// it.
void trackShown(TerraformerState& state, const std::string& path) {
    rebuildTrackPreview(state.trackPreview, state.trackImage);
    enableTrackCommands(true);
    terraformerPort().repaint();
    addRecentFile(state, path);
}

// Save Track As and Save Without Terrain after the file was written or not.
void savedAs(TerraformerState& state, const std::string& path, bool written) {
    if (!written) {
        // The current path is left alone, so the next Save Track still goes to the file that was
        // open before.
        showError("Could not save track file!");
        return;
    }
    trackOpened(state, path);
    addRecentFile(state, path);
}

bool chooseTrackToSave(TerraformerState& state, std::string& path) {
    // The current path goes in as the dialog's suggestion and is overwritten by the choice, so
    // callers use it only after a true result.
    path = state.shell.currentTrackPath;
    return terraformerPort().showSaveFileDialog(path, "Save Track As...", kTrackFilter, "vxtrack",
                                                state.shell.tracksFolder);
}

// False for a cancelled dialog as well as a failed write; either way confirmTerrainChanges then
// tells its caller to stop, and the edits stay.
bool exportTerrain(TerraformerState& state) {
    std::string path;
    if (!terraformerPort().showSaveFileDialog(path, "Export Terrain File...", kTerrainFilter, "vxtera", "")) {
        return false;
    }
    return writeTerrainFile(state.terrain, path);
}

} // namespace

void showTrackNameInStatus(const TerraformerState& state) {
    const std::string& path = state.shell.currentTrackPath;
    // A path of one or two characters is shown as no track, just like an empty one.
    terraformerPort().setStatusText(0, path.size() > 2 ? "Track: " + fileNameOf(path) : "Track: -none-");
}

void enableTrackCommands(bool enabled) {
    for (const int id : {kCmdSaveTrack, kCmdSaveTrackAs, kCmdSaveWithoutTerrain, kCmdRideInSim}) {
        terraformerPort().setCommandEnabled(id, enabled);
    }
}

bool confirmTerrainChanges(TerraformerState& state) {
    if (!terrainModified(state)) {
        return true;
    }
    return terraformerPort().askToSaveChanges([&state] {
        const std::string& path = state.shell.currentTrackPath;
        const std::string question =
            path.empty() ? "Save changes to the terrain?" : "Save changes to " + fileNameOf(path) + "?";
        switch (terraformerPort().showMessageBox(question, kConfirmTitle, MessageButtons::YesNoCancel,
                                                 MessageIcon::Question)) {
        case MessageAnswer::No:
            // Nothing is discarded here; the terrain stays as it is until the caller replaces it.
            return true;
        case MessageAnswer::Yes:
            // Without a track the terrain can only be kept as a terrain file.
            return path.empty() ? exportTerrain(state) : saveTrack(state);
        // Cancel and any answer other than Yes or No stop the caller, so edits are never dropped
        // by default.
        default:
            return false;
        }
    });
}

void newTerraformerTerrain(TerraformerState& state) {
    // Only one question is asked: the save question for a modified terrain, the plain confirmation
    // for an unmodified one, where No stops the command just as Cancel does.
    if (terrainModified(state)) {
        if (!confirmTerrainChanges(state)) {
            return;
        }
    } else if (terraformerPort().showMessageBox("Are you sure you want to clear the terrain and start new?", kConfirmTitle,
                                                MessageButtons::YesNoCancel, MessageIcon::Question) != MessageAnswer::Yes) {
        return;
    }
    newTerrain(state.terrain);
    updateUndoMenu(state.terrain);
    clearTrackDocument(state.trackImage);
    // The old track's preview would otherwise stay drawn over the new terrain.
    state.trackPreview = TrackPreview();
    // With the path empty, saveTrack refuses to write, so the new terrain cannot overwrite the old
    // track's file.
    state.shell.currentTrackPath.clear();
    markTerrainSaved(state);
    showTrackNameInStatus(state);
    enableTrackCommands(false);
    terraformerPort().repaint();
}

void openTrackCommand(TerraformerState& state) {
    std::string path = state.shell.currentTrackPath;
    if (!terraformerPort().showOpenFileDialog(path, "Open Track File...", kTrackFilter, "vxtrack",
                                              state.shell.tracksFolder)) {
        return;
    }
    // Read aside: a failed read keeps the open track, its preview and the list as they are.
    TrackImage read;
    if (!readTrackFile(read, path)) {
        showError("Could not load track file!");
        return;
    }
    // Asked after the read, so an unreadable file costs no question, and before trackImage is
    // replaced, because Yes saves through saveTrack. With the new image already in place, that
    // save would write the new track's content to the old track's path.
    if (!confirmTerrainChanges(state)) {
        return;
    }
    state.trackImage = std::move(read);
    trackOpened(state, path);
    // On No the current terrain and its saved mark stay, and the next Save Track stores that
    // terrain in the track just opened.
    if (terraformerPort().showMessageBox("Load terrain from track?\nThis will clear out the existing terrain.",
                                         kConfirmTitle, MessageButtons::YesNo,
                                         MessageIcon::Question) == MessageAnswer::Yes) {
        takeTrackTerrain(state);
    }
    trackShown(state, path);
}

void openTrackFile(TerraformerState& state, const std::string& path) {
    if (path.empty()) {
        return;
    }
    TrackImage read;
    // The order matters: a failed read returns before the question is put, and the question comes
    // while the old track is still in place for a save. A failed read gives no message here,
    // unlike in openTrackCommand.
    if (!readTrackFile(read, path) || !confirmTerrainChanges(state)) {
        return;
    }
    state.trackImage = std::move(read);
    trackOpened(state, path);
    takeTrackTerrain(state);
    trackShown(state, path);
}

bool saveTrack(TerraformerState& state) {
    if (state.shell.currentTrackPath.empty()) {
        return false;
    }
    // The image takes the terrain before the write and keeps it even if the write fails. The saved
    // mark moves only on success, so after a failure the edits still count as unsaved.
    storeTerrainInTrack(state.terrain, state.trackImage.terrain);
    if (!writeTrackFile(state.trackImage, state.shell.currentTrackPath)) {
        showError("Could not save track file!");
        return false;
    }
    markTerrainSaved(state);
    return true;
}

void saveTrackCommand(TerraformerState& state) { saveTrack(state); }

void saveTrackAsCommand(TerraformerState& state) {
    std::string path;
    if (!chooseTrackToSave(state, path)) {
        return;
    }
    storeTerrainInTrack(state.terrain, state.trackImage.terrain);
    const bool written = writeTrackFile(state.trackImage, path);
    // The mark depends on the write, as in saveTrack; the path and the recent list follow in
    // savedAs under the same condition.
    if (written) {
        markTerrainSaved(state);
    }
    savedAs(state, path, written);
}

void saveWithoutTerrainCommand(TerraformerState& state) {
    std::string path;
    if (!chooseTrackToSave(state, path)) {
        return;
    }
    // No grid, no TERA chunk; the next Save Track stores the terrain again.
    state.trackImage.terrain.width = 0;
    state.trackImage.terrain.depth = 0;
    // The saved mark is not moved, because this file does not hold the terrain: unsaved edits
    // still bring the question on closing.
    savedAs(state, path, writeTrackFile(state.trackImage, path));
}

// The three imports replace terrain but leave the open track and the saved mark alone, so an
// imported terrain that differs from the last saved one counts as an unsaved edit.
void importTerrainFileCommand(TerraformerState& state) {
    std::string path;
    if (!terraformerPort().showOpenFileDialog(path, "Import Terrain File...", kTerrainFilter, "vxtera", "")) {
        return;
    }
    readTerrainFile(state.terrain, path);
    updateUndoMenu(state.terrain);
    terraformerPort().repaint();
}

void importTerrainFromTrackCommand(TerraformerState& state) {
    std::string path;
    if (!terraformerPort().showOpenFileDialog(path, "Import Terrain from Track File...", kTrackFilter, "vxtrack", "")) {
        return;
    }
    loadTerrainFromTrack(state.terrain, path);
    updateUndoMenu(state.terrain);
    terraformerPort().repaint();
}

void importTerragenCommand(TerraformerState& state) {
    std::string path;
    if (!terraformerPort().showOpenFileDialog(path, "Import Terragen Terrain File...", kTerragenFilter, "ter", "")) {
        return;
    }
    importTerragenFile(state.terrain, path);
    updateUndoMenu(state.terrain);
    terraformerPort().repaint();
}

void exportTerrainFileCommand(TerraformerState& state) {
    // The export runs whether or not a track is open. With one open, the edits stay unsaved until
    // that track itself is saved.
    if (exportTerrain(state) && state.shell.currentTrackPath.empty()) {
        markTerrainSaved(state);  // without a track the terrain file is where it is kept
    }
}

} // namespace terraformer
