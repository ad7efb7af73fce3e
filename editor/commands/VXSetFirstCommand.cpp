/*
 * Rotates a closed ring of vertices until the selected one comes first, and rotates it back on
 * undo.
 */
#include "editor/commands/VXSetFirstCommand.h"

#include "model/document/TrackDocument.h"
#include "model/track/BezrVertex.h"

bool VXSetFirstCommand::execute() {
    if (isSimulating() || !isCircuitClosed()) {
        return false;
    }
    const BezrVertex* vertex = nullptr;
    if (rotationCount == -1) {
        int index = -1;
        vertex = document.selection().getSelectedVertex(&index, nullptr);
        rotationCount = index;
    } else {
        vertex = document.spline().getVertexChecked(rotationCount);
    }
    if (vertex == nullptr || rotationCount <= 0) {
        return false;
    }
    document.setFirstVertex(vertex);
    updateAll();
    return true;
}

void VXSetFirstCommand::undo() {
    const int count = document.spline().getVertexCount();
    if (count > 0) {
        // After a rotation by r the former first vertex stands at count - r: with 8 vertices and r
        // = 3, at index 5. The outer remainder turns count itself into 0.
        document.setFirstVertex(document.spline().getVertex((count - rotationCount % count) % count));
    }
    updateAll();
}
