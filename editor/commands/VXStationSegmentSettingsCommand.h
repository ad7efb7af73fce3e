#pragma once
#include "editor/commands/VXSectionSettingsCommand.h"

// Wait times, flags, options, dispatch parameters and transport drive of one station. The
// dialog's optional device maps onto the section: 1 the drive tyres on, 2 the pre-brake on.
class VXStationSegmentSettingsCommand : public VXSectionSettingsCommand {
public:
    using VXSectionSettingsCommand::VXSectionSettingsCommand;
    std::string getCaption() const override { return translated("edit.cmd.stationsettings.caption"); }

protected:
    bool runDialog(TrackSegment& segment, TrackSegmentSettings& track) override;
    void applySection(TrackSegment& segment, bool newValues) override;

private:
    struct Values {
        float waits[4] = {};  // mean, minimum, maximum, deviation
        int32_t flags = 0;
        uint8_t passes = 0;
        bool backwardLift = false;
        float mainDeceleration = 0.0f;
        bool preBrake = false;
        float preSpeed = 0.0f, preDeceleration = 0.0f, preHysteresis = 0.0f;
        bool hasDrive = false;
        int32_t driveKind = 0;
        float driveSpeed = 0.0f, driveAcceleration = 0.0f, driveDeceleration = 0.0f;
        bool launch = false;
        float launchAcceleration = 0.0f;
    };
    Values oldValues;
    Values newValues;
};
