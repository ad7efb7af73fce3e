/*
 * Saves the selection as an element file, inserts such a file into the track and starts an export
 * plug-in. Saving and inserting both run the port's file dialog and share the filter and
 * extension, but each keeps its own last folder in the options. Inserting only builds a command
 * and hands it back to runEditPattern, while saving calls the document directly. When saving or
 * exporting, a missing scene or document ends the worker without a message.
 */
#include "editor/workers/FileWorkers.h"

#include <filesystem>
#include <string>

#include "editor/base/EditorContext.h"
#include "editor/base/EditorOptions.h"
#include "editor/commands/VXInsertElementCommand.h"
#include "editor/dialogs/InsertElementSettings.h"
#include "editor/plugins/VXPlugIn.h"
#include "editor/scene/VXScene.h"
#include "editor/shell/MenuTable.h"
#include "editor/shell/ShellServices.h"
#include "editor/ui/UserInterfacePort.h"
#include "editor/workers/EditPattern.h"
#include "editor/workers/PlugInCommands.h"
#include "model/document/TrackDocument.h"
#include "model/services/GlobalServices.h"

namespace {

const char* const kElementFilter = "Tarvelon Element Files (*.vxelem)|*.vxelem||";
const char* const kElementExtension = "vxelem";

// The dialogs start in a folder, so the chosen file's folder is what is remembered.
std::string folderOfPath(const std::string& path) { return std::filesystem::path(path).parent_path().string(); }

void showError(const std::string& text, const char* titleKey) {
    showWrappedMessageBox(text, getLocalizedText(titleKey), UserInterfacePort::kMessageOk,
                          UserInterfacePort::kIconError);
}

} // namespace

void OnFileSaveElement(EditorContext& context) {
    VXScene* scene = context.getScene();
    TrackDocument* document = scene != nullptr ? scene->getDocument() : nullptr;
    if (document == nullptr) {
        return;
    }
    EditorOptions& options = context.getOptions();
    std::string path;
    if (!context.getPort().chooseFile(
            {FileDialogKind::Save, kElementFilter, kElementExtension, options.lastElementSaved}, path)) {
        return;
    }
    std::string reason;
    const int result = document->saveSelectionAsElement(path, reason);
    // Result 1 means that no segments are selected and has its own text; any other non-zero result
    // is shown with the reason string passed to the call.
    if (result == 1) {
        showError(getLocalizedText("edit.error.noselectedsegments"), "edit.title.error");
    } else if (result != 0) {
        showError(std::string(getLocalizedText("edit.error.couldnotsaveelement")) + "\n" + reason,
                  "edit.title.fileioerror");
    }
    options.lastElementSaved = folderOfPath(path);
}

void OnFileInsertElement(EditorContext& context) {
    runEditPattern(context, [&context](TrackDocument& document) -> Command* {
        if (document.spline().isClosed()) {
            return nullptr;
        }
        EditorOptions& options = context.getOptions();
        std::string path;
        if (!context.getPort().chooseFile(
                {FileDialogKind::Open, kElementFilter, kElementExtension, options.lastElementInserted}, path)) {
            return nullptr;
        }
        InsertElementSettings settings;
        const bool confirmed = context.getPort().showInsertElementDialog(settings);
        // Remembered before the answer is tested, so the folder is kept even when the insert
        // dialog is cancelled.
        options.lastElementInserted = folderOfPath(path);
        if (!confirmed) {
            return nullptr;
        }
        return new VXInsertElementCommand(document, getLocalizedText("edit.cmd.insertelement.caption"), path,
                                          settings.mirror != 0, settings.scale);
    });
}

void OnFileExportPlugIn(EditorContext& context, int32_t n) {
    VXScene* scene = context.getScene();
    TrackDocument* document = scene != nullptr ? scene->getDocument() : nullptr;
    // The ride test goes through the item's menu id, so n = 2 asks about kCmdFirstExportPlugIn +
    // 2.
    if (document == nullptr || !isPlugInCommandEnabled(kCmdFirstExportPlugIn + n)) {
        return;
    }
    if (document->properties().isLocked()) {
        showError(getLocalizedText("edit.error.trackispasswordprotected"), "edit.title.error");
        return;
    }
    int32_t seen = 0;
    for (const auto& plugIn : scene->getPlugInRegistry().getPlugIns()) {
        if ((plugIn->getCapabilities() & VX_PLUGIN_CAN_EXPORT) == 0) {
            continue;
        }
        // Only plug-ins that can export advance the count. With an exporter, a tool-only one and
        // another exporter listed, n = 1 skips the first (0), passes over the second and runs the
        // third (1). An n past the last exporter runs nothing.
        if (seen++ == n) {
            plugIn->exportTrack();
            return;
        }
    }
}
