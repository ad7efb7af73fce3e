/*
 * Edits the lift values of a whole run through one dialog. runDialog saves the values of each
 * segment in run order and stores the dialog's answer; applySection finds the run again and writes
 * either the one new set or the saved ones. Old values are matched to segments by their place in
 * the run, so undo relies on the run having the same order as when it was saved.
 */
#include "editor/commands/VXLiftSegmentSettingsCommand.h"

#include "editor/dialogs/SectionRanges.h"
#include "editor/ui/UserInterfacePort.h"
#include "model/document/TrackDocument.h"
#include "model/section/LiftRun.h"
#include "model/section/LiftSection.h"
#include "model/track/TrackSegment.h"

// The leading :: picks the model's free function; without it the call would find this member again
// and recurse without end.
void VXLiftSegmentSettingsCommand::findLiftRun(const TrackDocument& document, int segmentIndex, int& first,
                                               int& last) {
    ::findLiftRun(document, segmentIndex, first, last);
}

std::vector<int> VXLiftSegmentSettingsCommand::getLiftRun(const TrackDocument& document, int segmentIndex) {
    return ::getLiftRun(document, segmentIndex);
}

bool VXLiftSegmentSettingsCommand::runDialog(TrackSegment& segment, TrackSegmentSettings& track) {
    // Leaves before the run is collected, since saved.back() below needs at least one entry.
    if (dynamic_cast<LiftSection*>(segment.getSection()) == nullptr) {
        return false;
    }
    std::vector<Values> saved;
    for (int index : getLiftRun(document, segmentIndex)) {
        Values values;
        if (auto* section = dynamic_cast<LiftSection*>(document.spline().getSegment(index)->getSection())) {
            section->getLiftParameters(values.kind, values.speed, values.acceleration, values.deceleration,
                                       values.atEnd);
            section->getLiftFlags(values.release, values.backward);
        }
        // Pushed even when the section is no lift, with default values, so that entry i always
        // belongs to segment i of the run.
        saved.push_back(values);
    }
    // The sheet shows the last segment of the run, whichever one was chosen: for a run of 4, 5, 6
    // it is segment 6.
    const Values& shown = saved.back();
    LiftSectionSettings s;
    setSectionRanges(s);
    s.speed = shown.speed;
    s.acceleration = shown.acceleration;
    s.deceleration = shown.deceleration;
    s.motorAtEnd = shown.atEnd ? 1 : 0;
    s.liftType = shown.kind;
    s.shuttle = isShuttle() ? 1 : 0;
    s.releaseAtEnd = shown.release ? 1 : 0;
    s.reverseCableLift = shown.backward ? 1 : 0;
    if (!userInterface().showLiftSegmentSettingsDialog(track, s)) {
        return false;
    }
    // The members are written only after the sheet was accepted, so a cancel leaves them as they
    // were. The list for newValues must follow the field order of Values.
    oldValues = std::move(saved);
    newValues = {s.liftType, s.speed, s.acceleration, s.deceleration, s.motorAtEnd != 0, s.releaseAtEnd != 0,
                 s.reverseCableLift != 0};
    return true;
}

void VXLiftSegmentSettingsCommand::applySection(TrackSegment&, bool useNew) {
    const std::vector<int> run = getLiftRun(document, segmentIndex);
    for (size_t i = 0; i < run.size(); ++i) {
        auto* section = dynamic_cast<LiftSection*>(document.spline().getSegment(run[i])->getSection());
        // When restoring, segments beyond the saved list are left alone: with 3 saved entries and
        // a run of 4, the last one keeps its values.
        if (section == nullptr || (!useNew && i >= oldValues.size())) {
            continue;
        }
        const Values& v = useNew ? newValues : oldValues[i];
        section->setLiftParameters(v.kind, v.speed, v.acceleration, v.deceleration, v.atEnd);
        section->setLiftFlags(v.release, v.backward);
    }
}
