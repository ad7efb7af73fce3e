#include "editor/commands/VXConnectCommand.h"

#include "model/document/TrackDocument.h"
#include "model/section/TrackSection.h"
#include "model/track/TrackSegment.h"

bool VXConnectCommand::execute() {
    if (isSimulating() || isCircuitClosed() != !connect) {
        return false;
    }
    if (connect) {
        if (!document.connectCircuit(sectionType)) {
            return false;  // a single vertex
        }
    } else {
        sectionType = document.getSegment(document.getSegmentCount() - 1)->getSection()->getKind();
        document.disconnectCircuit();
    }
    updateAll();
    return true;
}

void VXConnectCommand::undo() {
    if (connect) {
        document.disconnectCircuit();
    } else {
        document.connectCircuit(sectionType);
    }
    updateAll();
}
