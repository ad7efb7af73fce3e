/*
 * Deletes whatever is selected and updates the document, or refuses when the selection is empty.
 */
#include "editor/commands/VXDeleteCommand.h"

#include "model/document/TrackDocument.h"

bool VXDeleteCommand::perform() {
    if (!document.selection().hasSelection()) {
        return false;
    }
    document.deleteSelection();
    updateAll();
    return true;
}
