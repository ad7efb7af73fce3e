/*
 * Adds a vertex at one end of an open track and takes it off the same end on undo.
 */
#include "editor/commands/VXAddVertexCommand.h"

#include "model/document/TrackDocument.h"
#include "model/track/BezrVertex.h"

bool VXAddVertexCommand::execute() {
    if (isSimulating() || isCircuitClosed()) {
        return false;
    }
    const BezrVertex* formerFirst = document.spline().getVertexCount() > 0 ? document.spline().getVertex(0) : nullptr;
    // Must be read before addVertex: when adding in front, vertex 0 is afterwards the new one.
    formerFirstRelativeRoll = formerFirst != nullptr && formerFirst->getRelativeRollFlag();
    if (!document.addVertex(position, sectionType, beforeFirst)) {
        return false;  // a position that is not a number
    }
    updateAll();
    return true;
}

void VXAddVertexCommand::undo() {
    // The order of the tests matters: the flag is restored only after a successful removal, when
    // vertex 0 is the former first vertex again.
    if (!isSimulating() && !isCircuitClosed() && document.removeEndVertex(beforeFirst) && beforeFirst &&
        formerFirstRelativeRoll) {
        BezrVertex& first = *document.spline().getVertex(0);
        first.setRelativeRoll(true);
        first.invalidateNeighbours();
    }
    updateAll();
}
