/*
 * Changes the section kind of the selected segments and updates only if a change took effect.
 */
#include "editor/commands/VXTransformCommand.h"

#include "model/document/TrackDocument.h"
#include "model/section/TrackSection.h"
#include "model/track/TrackSegment.h"

bool VXTransformCommand::perform() {
    bool changed = false;
    for (int i = 0; i < document.spline().getSegmentCount(); ++i) {
        const TrackSegment* segment = document.spline().getSegment(i);
        if (segment->selected && segment->getSection()->getKind() != sectionType) {
            // The call stands left of ||, so it still runs once changed is true; swapped, the
            // first success would skip the remaining segments.
            changed = document.setSegmentSection(i, sectionType) || changed;
        }
    }
    if (changed) {
        updateAll();
    }
    return changed;
}
