/*
 * Builds a new instance on each execution, adds it to the scenery and then binds it to the
 * library; undo removes it by the stored index.
 */
#include "editor/commands/VXAddSceneObjectCommand.h"

#include "model/document/TrackDocument.h"
#include "model/scenery/SceneObjectInstance.h"
#include "model/scenery/SceneObjectLibrary.h"
#include "model/services/GlobalServices.h"

bool VXAddSceneObjectCommand::execute() {
    auto* instance = new SceneObjectInstance(position, "dummy", objectFile, scale, offset);
    index = document.scenery().addSceneObjectInstance(instance);
    // Without a library the instance is still added, only unbound.
    if (SceneObjectLibrary* library = getSceneObjectLibrary()) {
        library->bindInstance(*instance);
    }
    updateAll();
    return true;
}

void VXAddSceneObjectCommand::undo() {
    document.scenery().removeSceneObject(index);
    index = -1;
    updateAll();
}
