/*
 * Gives a set of segments the same settings in one step. The constructor collects the selected
 * indices, so a later change of selection does not alter the command. The first execute saves each
 * segment's values, runs the dialog and merges its result into one set written to all of them;
 * undo relies on oldValues matching segmentIndices position by position.
 */
#include "editor/commands/VXTrackSegmentSettingsCommand.h"

#include "editor/ui/UserInterfacePort.h"
#include "model/document/TrackDocument.h"
#include "model/track/TrackSegment.h"

VXTrackSegmentSettingsCommand::VXTrackSegmentSettingsCommand(TrackDocument& document) : VXTrackCommand(document) {
    for (int i = 0; i < document.spline().getSegmentCount(); ++i) {
        if (document.spline().getSegment(i)->selected) {
            segmentIndices.push_back(i);
        }
    }
}

bool VXTrackSegmentSettingsCommand::execute() {
    if (segmentIndices.empty()) {
        return false;
    }
    if (firstExecution) {
        std::vector<SegmentValues> saved;
        for (int index : segmentIndices) {
            const TrackSegment* segment = document.spline().getSegmentChecked(index);
            // Nothing is stored yet at this point, so a missing segment ends the command without a
            // change.
            if (segment == nullptr) {
                return false;
            }
            saved.push_back(SegmentValues::readFrom(*segment));
        }
        TrackSegmentSettings settings =
            makeTrackSegmentSettings(document, *document.spline().getSegment(segmentIndices.front()));
        if (!userInterface().showTrackSegmentSettingsDialog(settings)) {
            return false;
        }
        oldValues = std::move(saved);
        // back() needs a non-empty list, which the early return for no indices ensures.
        newValues = mergeTrackSegmentSettings(oldValues.back(), settings);
        firstExecution = false;
    }
    for (int index : segmentIndices) {
        if (TrackSegment* segment = document.spline().getSegmentChecked(index)) {
            newValues.writeTo(*segment);
        }
    }
    updateAll();
    return true;
}

void VXTrackSegmentSettingsCommand::undo() {
    for (size_t i = 0; i < segmentIndices.size() && i < oldValues.size(); ++i) {
        if (TrackSegment* segment = document.spline().getSegmentChecked(segmentIndices[i])) {
            oldValues[i].writeTo(*segment);
        }
    }
    updateAll();
}
