/*
 * Joins two support nodes by a tube and removes it again by its stored index.
 */
#include "editor/commands/VXAddSupportTubeCommand.h"

#include "model/document/TrackDocument.h"
#include "model/support/SupportAddressing.h"

bool VXAddSupportTubeCommand::execute() {
    // The addresses are resolved on each execution instead of keeping node pointers, which could
    // dangle once a node is removed and made again.
    SNode* a = findSupportByAddress(document, nodeA);
    SNode* b = findSupportByAddress(document, nodeB);
    if (a == nullptr || b == nullptr) {
        return false;
    }
    index = document.supports().addTube(kind, a, b, true, 0, 0.0f, vx3d::ColorRGBA8{255, 255, 255, 255});
    if (index == -1) {
        return false;
    }
    updateAll();
    return true;
}

void VXAddSupportTubeCommand::undo() {
    if (index != -1) {
        document.supports().removeSupportTube(index);
        index = -1;
    }
    updateAll();
}
