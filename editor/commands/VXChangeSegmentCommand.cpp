#include "editor/commands/VXChangeSegmentCommand.h"

#include "model/document/TrackDocument.h"
#include "model/track/TrackSegment.h"

bool VXChangeSegmentCommand::execute() {
    // The index may come from a plug-in: a missing segment changes nothing.
    TrackSegment* segment = document.spline().getSegmentChecked(segmentIndex);
    if (segment == nullptr) {
        return false;
    }
    oldFlags = segment->flags;
    segment->flags = newFlags;
    updateAll();
    return true;
}

void VXChangeSegmentCommand::undo() {
    if (TrackSegment* segment = document.spline().getSegmentChecked(segmentIndex)) {
        segment->flags = oldFlags;
    }
    updateAll();
}
