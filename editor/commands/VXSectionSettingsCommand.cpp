/*
 * Runs the section dialog once and then switches the segment between two kept sets of values, so a
 * redo needs no dialog. The segment is looked up by index on each call and not held as a pointer
 * in between.
 */
#include "editor/commands/VXSectionSettingsCommand.h"

#include "model/document/TrackDocument.h"
#include "model/track/TrackSegment.h"

bool VXSectionSettingsCommand::execute() {
    TrackSegment* segment = document.spline().getSegmentChecked(segmentIndex);
    if (segment == nullptr) {
        return false;
    }
    if (firstExecution) {
        const SegmentValues saved = SegmentValues::readFrom(*segment);
        TrackSegmentSettings track = makeTrackSegmentSettings(document, *segment);
        if (!runDialog(*segment, track)) {
            return false;
        }
        // Stored only once the dialog was accepted, so a cancelled run leaves firstExecution true.
        oldValues = saved;
        newValues = mergeTrackSegmentSettings(saved, track);
        firstExecution = false;
    }
    newValues.writeTo(*segment);
    applySection(*segment, true);
    updateAll();
    return true;
}

void VXSectionSettingsCommand::undo() {
    if (TrackSegment* segment = document.spline().getSegmentChecked(segmentIndex)) {
        oldValues.writeTo(*segment);
        applySection(*segment, false);
    }
    updateAll();
}

bool VXSectionSettingsCommand::isShuttle() const { return document.spline().getShuttleMode() != 0; }
