/*
 * Declares the command that edits one brake section, keeping its values from before and after the
 * dialog so that either set can be written back.
 */
#pragma once
#include "editor/commands/VXSectionSettingsCommand.h"

// The block flag, brake parameters, transport drive and brake flags of one brake section.
class VXBrakeSegmentSettingsCommand : public VXSectionSettingsCommand {
public:
    using VXSectionSettingsCommand::VXSectionSettingsCommand;
    std::string getCaption() const override { return translated("edit.cmd.brakesettings.caption"); }

protected:
    // Answers false, with nothing stored, when the section is not a brake or the dialog is
    // cancelled.
    bool runDialog(TrackSegment& segment, TrackSegmentSettings& track) override;
    void applySection(TrackSegment& segment, bool newValues) override;

private:
    // The section's getters fill these fields directly, so their types have to match the getters'
    // parameters.
    struct Values {
        bool block = false;
        float target = 0.0f, deceleration = 0.0f, window = 0.0f, trigger = 0.0f;
        bool atFirstCar = false;
        bool hasDrive = false;
        int32_t driveKind = 0;
        float driveSpeed = 0.0f, driveAcceleration = 0.0f, driveDeceleration = 0.0f;
        bool launch = false;
        float launchAcceleration = 0.0f;
        bool stop = false;
        uint8_t waitSeconds = 0;
        bool hideBrakes = false, hideDrive = false;
    };
    // Both sets hold only defaults until a dialog has been accepted.
    Values oldValues;
    Values newValues;
};
