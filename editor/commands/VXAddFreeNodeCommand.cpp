/*
 * Adds a free node and stores the index it received, which is how undo finds the node to remove.
 */
#include "editor/commands/VXAddFreeNodeCommand.h"

#include "model/document/TrackDocument.h"

bool VXAddFreeNodeCommand::execute() {
    index = document.supports().addFreeNode(position, 0);
    updateAll();
    return true;
}

void VXAddFreeNodeCommand::undo() {
    document.supports().removeFreeNode(index);
    index = -1;
    updateAll();
}
