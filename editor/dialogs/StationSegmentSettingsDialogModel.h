#pragma once
#include "editor/dialogs/SectionDialogModel.h"

// The station dialog: wait times, the main brake, one optional device (none, a transport device
// or a pre-brake) whose values are checked and stored only while it is chosen, the station's
// flags (bits 0-5, every other bit cleared) and the shuttle options.
class StationSegmentSettingsDialogModel : public SectionDialogModel {
public:
    enum ControlId {
        kWaitAverage = 1018, kWaitAverageSpin = 1056, kWaitMaximum = 1059, kWaitMaximumSpin = 1061,
        kWaitMinimum = 1057, kWaitMinimumSpin = 1058, kWaitDeviation = 1060, kWaitDeviationSpin = 1062,
        kMainBrakeDeceleration = 1064, kDeviceNone = 1101, kDeviceTransport = 1202, kDevicePreBrake = 1102,
        kPreBrakeSpeedLimit = 1096, kPreBrakeSpeedLimitUnit = 1144, kPreBrakeHysteresis = 1099,
        kPreBrakeHysteresisUnit = 1145, kTransportSpeed = 1092, kTransportSpeedUnit = 1143,
        kPreBrakeDeceleration = 1097, kTransportAcceleration = 1093, kTransportDeceleration = 1094,
        kSimpleBuilding = 1166, kHideBuilding = 1173, kLeftEntrance = 1167, kRightEntrance = 1168,
        kSynchronize = 1172, kPasses = 1199, kPassesSpin = 1200, kFrictionWheels = 1201, kLinearMotor = 1203,
        kLaunch = 1204, kLaunchAcceleration = 1205, kReverseCableLiftStart = 1210, kHideBrakeDevice = 1323,
        kHideTransportDevice = 1333, kHelp = 1134,
    };

    StationSegmentSettingsDialogModel(TrackSegmentSettings& track, StationSectionSettings& section);

protected:
    void onChecked(int id) override;
    void store() override;

private:
    void enableDeviceControls();
    void updateLaunchRange();

    StationSectionSettings& section;
};
