/*
 * Declares the command that keeps a transport section's values from before and after the dialog,
 * beside the segment values its base class keeps.
 */
#pragma once
#include "editor/commands/VXSectionSettingsCommand.h"

// The drive (speed, acceleration, deceleration, device, hidden) and shuttle flags of one
// transport section.
class VXTransportSegmentSettingsCommand : public VXSectionSettingsCommand {
public:
    using VXSectionSettingsCommand::VXSectionSettingsCommand;
    std::string getCaption() const override { return translated("edit.cmd.transportsettings.caption"); }

protected:
    bool runDialog(TrackSegment& segment, TrackSegmentSettings& track) override;
    // True writes the new copy, false the old one. The definition calls this flag useNew, as
    // newValues means the member there.
    void applySection(TrackSegment& segment, bool newValues) override;

private:
    struct Values {
        float speed = 0.0f, acceleration = 0.0f, deceleration = 0.0f;
        int32_t device = 0;
        bool hidden = false;
        uint8_t passes = 0;
        bool speedingDown = false;
        float speedLimit = 0.0f;
    };
    Values oldValues;
    Values newValues;
};
