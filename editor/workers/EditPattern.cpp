/*
 * Runs one edit as a fixed sequence: open a session, build and execute the command, close the
 * session and refresh the interface.
 */
#include "editor/workers/EditPattern.h"

#include "editor/base/EditorContext.h"
#include "editor/history/Command.h"
#include "editor/scene/VXScene.h"
#include "editor/shell/CommandStateTable.h"

bool runEditPattern(EditorContext& context, const std::function<Command*(TrackDocument&)>& make,
                    EditPatternOptions options) {
    VXScene* scene = context.getScene();
    if (scene == nullptr) {
        return false;
    }
    bool executed = false;
    scene->beginSession(nullptr);
    TrackDocument* document = scene->getDocument();
    if (document != nullptr && (!options.checkEditable || scene->isEditable())) {
        if (Command* command = make(*document)) {
            scene->execute(command);
            executed = true;
            if (options.resetPick) {
                scene->getSelectionDrag().resetPickState();
            }
        }
    }
    // Reached even when the checks fail or make returns null, so an opened session is closed on
    // each of these paths.
    scene->endSession(nullptr);
    updateUI();
    return executed;
}
