#pragma once
#include "editor/dialogs/SectionDialogModel.h"

// The lift section dialog. "Release when reaching end" and "Reverse Cable Lift" can be changed
// only in shuttle mode; the shuttle flag itself is never written.
class LiftSegmentSettingsDialogModel : public SectionDialogModel {
public:
    enum ControlId {
        kSpeed = 1063, kSpeedUnit = 1141, kAcceleration = 1077, kDeceleration = 1064,
        kChain = 1079, kFrictionWheels = 1080, kMotorAtStart = 1190, kMotorAtEnd = 1191,
        kLeftRailing = 1067, kRightRailing = 1068, kReleaseAtEnd = 1207, kReverseCableLift = 1210, kHelp = 1131,
    };

    LiftSegmentSettingsDialogModel(TrackSegmentSettings& track, LiftSectionSettings& section);

protected:
    void store() override;

private:
    LiftSectionSettings& section;
};
