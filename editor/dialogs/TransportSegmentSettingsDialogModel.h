#pragma once
#include "editor/dialogs/SectionDialogModel.h"

// The transport section dialog. The speeding-up passes, speeding down and speed limit rows
// take part only in shuttle mode; otherwise they are disabled and written back unchanged.
class TransportSegmentSettingsDialogModel : public SectionDialogModel {
public:
    enum ControlId {
        kSpeed = 1063, kSpeedUnit = 1143, kAcceleration = 1077, kDeceleration = 1064,
        kFrictionWheels = 1080, kLinearMotor = 1090, kLeftRailing = 1164, kRightRailing = 1165,
        kPasses = 1192, kPassesSpin = 1198, kSpeedingDown = 1193, kSpeedLimit = 1194, kSpeedLimitUnit = 1144,
        kHideDevice = 1333, kHelp = 1135,
    };

    TransportSegmentSettingsDialogModel(TrackSegmentSettings& track, TransportSectionSettings& section);

protected:
    void store() override;

private:
    TransportSectionSettings& section;
};
