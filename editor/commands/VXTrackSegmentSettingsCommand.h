#pragma once
#include <vector>

#include "editor/commands/SegmentSettingsValues.h"
#include "editor/commands/VXTrackCommand.h"

// The track settings (colours, tunnel, variant, railings, spinning) of every segment selected
// when the command was made. The first execution runs the track segment dialog, started from
// the first selected segment; all segments get its colours and the last one's flag word with
// the dialog's bits 0-7. Undo gives each segment its own values back.
class VXTrackSegmentSettingsCommand : public VXTrackCommand {
public:
    explicit VXTrackSegmentSettingsCommand(TrackDocument& document);

    bool execute() override;
    void undo() override;
    std::string getCaption() const override { return translated("edit.cmd.tracksettings.caption"); }

private:
    std::vector<int> segmentIndices;  // in track order
    std::vector<SegmentValues> oldValues;
    SegmentValues newValues;
    bool firstExecution = true;
};
