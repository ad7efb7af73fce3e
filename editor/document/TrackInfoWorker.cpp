/*
 * Runs the track info dialog on a copy of the track's properties and writes the copy back only on
 * OK. The settings object carries the values both ways, so a cancelled dialog changes neither
 * track nor options. Without a scene or a document nothing is shown.
 */
#include "editor/document/TrackInfoWorker.h"

#include "editor/base/EditorContext.h"
#include "editor/base/EditorOptions.h"
#include "editor/dialogs/TrackInfoSettings.h"
#include "editor/document/CMainDoc.h"
#include "editor/scene/VXScene.h"
#include "editor/shell/EditorProcessFlags.h"
#include "editor/ui/UserInterfacePort.h"
#include "model/document/TrackDocument.h"

void OnCoasterTrackInfo(EditorContext& context) {
    VXScene* scene = context.getScene();
    TrackDocument* document = scene != nullptr ? scene->getDocument() : nullptr;
    if (document == nullptr) {
        return;
    }
    EditorOptions& options = context.getOptions();
    TrackInfoSettings settings;
    settings.description = document->properties().getDescription();
    settings.environmentName = document->properties().getEnvironmentName();
    settings.showInfoAfterLoad = options.showInfoAfterLoad ? 1 : 0;
    document->properties().getLockUserName(settings.lockUserName.data());
    document->properties().getLockPassword(settings.lockPassword.data());
    // Raised only after the early return and lowered below on both OK and Cancel, so the flag does
    // not outlast the dialog.
    setModalActive(true);
    if (context.getPort().showTrackInfoDialog(settings)) {
        options.showInfoAfterLoad = settings.showInfoAfterLoad != 0;
        document->properties().setLockUserName(settings.lockUserName.data());
        document->properties().setLockPassword(settings.lockPassword.data());
        // Compared before the setters run, since afterwards both sides would be equal. An OK
        // without edits to these two leaves the modified flag alone.
        if (settings.description != document->properties().getDescription() ||
            settings.environmentName != document->properties().getEnvironmentName()) {
            document->properties().setDescription(settings.description);
            document->properties().setEnvironmentName(settings.environmentName);
            markDocumentModified();
        }
    }
    setModalActive(false);
}
