#include "editor/commands/VXAddVertexCommand.h"

#include "model/document/TrackDocument.h"

bool VXAddVertexCommand::execute() {
    if (isSimulating() || isCircuitClosed()) {
        return false;
    }
    if (!document.addVertex(position, sectionType, beforeFirst)) {
        return false;  // a position that is not a number
    }
    updateAll();
    return true;
}

void VXAddVertexCommand::undo() {
    if (!isSimulating() && !isCircuitClosed()) {
        document.removeEndVertex(beforeFirst);
    }
    updateAll();
}
