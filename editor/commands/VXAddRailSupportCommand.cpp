/*
 * Looks the segment up by index on every execute and undo, so no segment pointer is kept between
 * them.
 */
#include "editor/commands/VXAddRailSupportCommand.h"

#include "model/document/TrackDocument.h"
#include "model/support/RailSCon.h"
#include "model/support/RailSConKinds.h"
#include "model/track/TrackSegment.h"

bool VXAddRailSupportCommand::execute() {
    TrackSegment* segment = document.spline().getSegmentChecked(segmentIndex);
    if (segment == nullptr) {
        return false;
    }
    RailSCon* connector = createRailSCon(kind, relativePosition);
    if (connector == nullptr) {
        return false;
    }
    connectorIndex = segment->addRailConnector(connector);
    // The segment did not take the connector, so it still belongs to this method and would leak
    // without the delete.
    if (connectorIndex == -1) {
        delete connector;
        return false;
    }
    updateAll();
    return true;
}

void VXAddRailSupportCommand::undo() {
    TrackSegment* segment = document.spline().getSegmentChecked(segmentIndex);
    // After a refused execution the index is still -1, and nothing is removed.
    if (segment != nullptr && connectorIndex != -1) {
        segment->removeRailConnector(connectorIndex);
        connectorIndex = -1;
    }
    updateAll();
}
