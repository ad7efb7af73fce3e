#pragma once
#include "editor/dialogs/SectionDialogModel.h"

// The brake section dialog. The transport device's controls follow "&Enable" alone: unchecked,
// its values are neither checked nor stored, so the record keeps its old transport values.
class BrakeSegmentSettingsDialogModel : public SectionDialogModel {
public:
    enum ControlId {
        kSpeedLimit = 1063, kSpeedLimitUnit = 1143, kHysteresis = 1065, kHysteresisUnit = 1144,
        kDeceleration = 1064, kBlockSegment = 1066, kLeftRailing = 1067, kRightRailing = 1068,
        kEnableTransport = 1105, kTransportAcceleration = 1107, kTransportDeceleration = 1108,
        kTransportSpeed = 1106, kTransportSpeedUnit = 1145, kTriggerPosition = 1104, kCompleteStop = 1119,
        kStopWaitTime = 1209, kFrictionWheels = 1303, kLinearMotor = 1203, kLaunch = 1204,
        kLaunchAcceleration = 1306, kCentreCar = 1307, kFrontCar = 1308, kHideBrakeDevice = 1323,
        kHideTransportDevice = 1333, kHelp = 1133,
    };

    BrakeSegmentSettingsDialogModel(TrackSegmentSettings& track, BrakeSectionSettings& section);

protected:
    void onChecked(int id) override;
    void store() override;

private:
    void enableTransportControls();

    BrakeSectionSettings& section;
};
