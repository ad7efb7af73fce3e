#pragma once
#include <vector>

#include "editor/commands/VXSectionSettingsCommand.h"

// The lift parameters and flags of a whole lift: every consecutive lift segment around the
// chosen one gets the dialog's values; undo gives each its own back.
class VXLiftSegmentSettingsCommand : public VXSectionSettingsCommand {
public:
    using VXSectionSettingsCommand::VXSectionSettingsCommand;
    std::string getCaption() const override { return translated("edit.cmd.liftsettings.caption"); }

    // The lift run around a segment and its indices in run order (the model's walk, LiftRun.h).
    static void findLiftRun(const TrackDocument& document, int segmentIndex, int& first, int& last);
    static std::vector<int> getLiftRun(const TrackDocument& document, int segmentIndex);

protected:
    bool runDialog(TrackSegment& segment, TrackSegmentSettings& track) override;
    void applySection(TrackSegment& segment, bool newValues) override;

private:
    struct Values {
        int32_t kind = 0;
        float speed = 0.0f, acceleration = 0.0f, deceleration = 0.0f;
        bool atEnd = false;
        bool release = false, backward = false;
    };
    std::vector<Values> oldValues;  // in run order
    Values newValues;
};
