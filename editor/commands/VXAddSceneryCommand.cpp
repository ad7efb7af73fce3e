/*
 * Makes a new object on each execution and carries its turn over from the first one to later ones.
 */
#include "editor/commands/VXAddSceneryCommand.h"

#include "model/document/TrackDocument.h"
#include "model/scenery/SceneryObject.h"

bool VXAddSceneryCommand::execute() {
    auto* object = new SceneryObject(position, kind);
    if (firstExecution) {
        // The constructor has already set the turn, so it is copied from the object here.
        rotation = object->rotation;
        firstExecution = false;
    } else {
        object->rotation = rotation;
    }
    index = document.scenery().addScenery(object);
    updateAll();
    return true;
}

void VXAddSceneryCommand::undo() {
    document.scenery().removeScenery(index);
    index = -1;
    updateAll();
}
