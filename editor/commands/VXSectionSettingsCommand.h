#pragma once
#include "editor/commands/SegmentSettingsValues.h"
#include "editor/commands/VXTrackCommand.h"

class TrackSegment;

// What the section settings commands share: the segment whose section is edited, its values
// before and after, and the first-execution rule (the dialog runs once; redo applies the kept
// result). Subclasses read the section and run their dialog in runDialog, and apply the kept
// new or old section values in applySection.
class VXSectionSettingsCommand : public VXTrackCommand {
public:
    VXSectionSettingsCommand(TrackDocument& document, int segmentIndex)
        : VXTrackCommand(document), segmentIndex(segmentIndex) {}

    bool execute() override;
    void undo() override;

protected:
    // Reads the section's values, fills its record, runs the dialog with track; false on Cancel
    // or when the segment's section is not of the command's kind.
    virtual bool runDialog(TrackSegment& segment, TrackSegmentSettings& track) = 0;
    virtual void applySection(TrackSegment& segment, bool newValues) = 0;
    bool isShuttle() const;

    int segmentIndex;

private:
    SegmentValues oldValues;
    SegmentValues newValues;
    bool firstExecution = true;
};
