/*
 * Copies a station section's settings into dialog fields and writes the edited values back. The
 * constructor declares the fields with their limits, fills them from the record and then sets
 * which of them can be edited. After that, onChecked reacts to the device radio buttons and the
 * launch box, and store reads the controls back into the same record. The section is held by
 * reference, so it must outlive the model. The flag bits and radio indices used for loading and
 * storing have to stay in step.
 */
#include "editor/dialogs/StationSegmentSettingsDialogModel.h"

#include <cmath>

#include "editor/dialogs/SectionRanges.h"
#include "editor/ui/DialogHelp.h"

StationSegmentSettingsDialogModel::StationSegmentSettingsDialogModel(TrackSegmentSettings& track,
                                                                     StationSectionSettings& section)
    : SectionDialogModel(track, 0, 0, kHelp, showStationSegmentHelp), section(section) {
    const StationSectionSettings& s = section;
    // The four wait times share one lower and one upper bound, so a single table of ids and values
    // is enough to declare them. No unit conversion is applied here, and store matches that by
    // reading them with plainFromDisplay.
    const std::pair<int, float> waits[] = {{kWaitAverage, s.waitTimeAverage},
                                           {kWaitMaximum, s.waitTimeMaximum},
                                           {kWaitMinimum, s.waitTimeMinimum},
                                           {kWaitDeviation, s.waitTimeDeviation}};
    for (const auto& [id, value] : waits) {
        fields.addFloat(id, value, s.waitTimeLowerBound, s.waitTimeUpperBound);
    }
    for (int spin : {kWaitAverageSpin, kWaitMaximumSpin, kWaitMinimumSpin, kWaitDeviationSpin}) {
        control(spin).minimum = static_cast<int>(s.waitTimeLowerBound);
        control(spin).maximum = static_cast<int>(s.waitTimeUpperBound);
    }
    addAccelerationField(kMainBrakeDeceleration, s.mainBrakeDeceleration, s.minimumMainBrakeDeceleration,
                         s.maximumMainBrakeDeceleration);
    // The position in this list is the value kept in optionalDevice: 0 none, 1 transport, 2
    // pre-brake. The control ids are not in that order (1101, 1202, 1102), so sorting the list by
    // id would swap the two devices.
    addRadioGroup({kDeviceNone, kDeviceTransport, kDevicePreBrake});
    // A record value outside 0 to 2 selects "none". With 7 in the record the dialog shows no
    // device, and store then writes 0.
    setRadioChoice(kDeviceNone, s.optionalDevice >= 0 && s.optionalDevice <= 2 ? s.optionalDevice : 0);
    addSpeedField(kPreBrakeSpeedLimit, s.preBrakeSpeedLimit, s.minimumPreBrakeSpeedLimit, s.maximumPreBrakeSpeedLimit);
    addSpeedField(kPreBrakeHysteresis, s.preBrakeHysteresis, s.minimumPreBrakeHysteresis, s.maximumPreBrakeHysteresis);
    addSpeedField(kTransportSpeed, s.transportSpeed, s.minimumTransportSpeed, s.maximumTransportSpeed);
    addAccelerationField(kPreBrakeDeceleration, s.preBrakeDeceleration, s.minimumPreBrakeDeceleration,
                         s.maximumPreBrakeDeceleration);
    addAccelerationField(kTransportAcceleration, s.transportAcceleration, s.minimumTransportAcceleration,
                         s.maximumTransportAcceleration);
    addAccelerationField(kTransportDeceleration, s.transportDeceleration, s.minimumTransportDeceleration,
                         s.maximumTransportDeceleration);
    control(kSimpleBuilding).checked = (s.flags & 0x02) != 0;
    control(kHideBuilding).checked = (s.flags & 0x04) != 0;
    addRadioGroup({kLeftEntrance, kRightEntrance});
    // Choice 0 is the left entrance and choice 1 the right one, so a set bit 0x01 means right.
    setRadioChoice(kLeftEntrance, (s.flags & 0x01) != 0 ? 1 : 0);
    control(kSynchronize).checked = (s.flags & 0x08) != 0;
    fields.addInteger(kPasses, s.passes, 0, 255);
    control(kPassesSpin).minimum = 0;
    control(kPassesSpin).maximum = 255;
    addRadioGroup({kFrictionWheels, kLinearMotor});
    // Only the value 1 selects the linear motor; other values in the record show as friction
    // wheels.
    setRadioChoice(kFrictionWheels, s.transportDevice == 1 ? 1 : 0);
    control(kLaunch).checked = s.launch != 0;
    // The lower limit of 0 is provisional. updateLaunchRange at the end of the constructor
    // replaces it once the launch box has its state.
    addAccelerationField(kLaunchAcceleration, s.launchAcceleration, 0.0f, s.maximumTransportAcceleration);
    control(kReverseCableLiftStart).checked = s.reverseCableLiftStart != 0;
    control(kHideBrakeDevice).checked = (s.flags & 0x10) != 0;
    control(kHideTransportDevice).checked = (s.flags & 0x20) != 0;
    setSpeedUnitLabels({kTransportSpeedUnit, kPreBrakeSpeedLimitUnit, kPreBrakeHysteresisUnit});

    // Passes and the cable lift start can be edited only on a shuttle. store tests the same record
    // value, so on other tracks both keep what the record held.
    const bool shuttle = s.shuttle != 0;
    setFieldEnabled(kPasses, shuttle);
    control(kPassesSpin).enabled = shuttle;
    control(kReverseCableLiftStart).enabled = shuttle;
    // These two calls come last because they read the radio choice and the launch box and change
    // fields that must already have been added.
    enableDeviceControls();
    updateLaunchRange();
}

// Derives the enabled state of the device controls from the radio choice alone, so it can be
// called again after a change without remembering the earlier device. With "none" chosen, both
// groups are disabled.
void StationSegmentSettingsDialogModel::enableDeviceControls() {
    const int device = getRadioChoice(kDeviceNone);
    const bool transport = device == 1;
    const bool preBrake = device == 2;
    for (int id : {kTransportSpeed, kTransportAcceleration, kTransportDeceleration, kLaunchAcceleration}) {
        // The launch acceleration too: a value out of range in a field the user cannot edit
        // would otherwise lock the dialog.
        setFieldEnabled(id, transport);
    }
    for (int id : {kFrictionWheels, kLinearMotor, kHideTransportDevice, kLaunch}) {
        control(id).enabled = transport;
    }
    for (int id : {kPreBrakeSpeedLimit, kPreBrakeHysteresis, kPreBrakeDeceleration}) {
        setFieldEnabled(id, preBrake);
    }
}

// Launch acceleration may go down to 0 while the launch box is clear, but must reach the section's
// minimum transport acceleration once it is checked. The limits are converted because setRange is
// given display units here, while the section keeps its own.
void StationSegmentSettingsDialogModel::updateLaunchRange() {
    const float minimum = isChecked(kLaunch) ? section.minimumTransportAcceleration : 0.0f;
    fields.setRange(kLaunchAcceleration, toDisplayAcceleration(minimum),
                    toDisplayAcceleration(section.maximumTransportAcceleration));
}

void StationSegmentSettingsDialogModel::onChecked(int id) {
    // All three device ids are tested because whichever button becomes checked decides which group
    // is enabled.
    if (id == kDeviceNone || id == kDeviceTransport || id == kDevicePreBrake) {
        enableDeviceControls();
    } else if (id == kLaunch) {
        updateLaunchRange();
    }
}

void StationSegmentSettingsDialogModel::store() {
    StationSectionSettings& s = section;
    // The word is built from zero instead of being merged with the old flags. Right entrance,
    // hidden building and synchronize together give 0x01 + 0x04 + 0x08 = 0x0D.
    uint32_t flags = 0;
    flags |= getRadioChoice(kLeftEntrance) == 1 ? 0x01u : 0u;
    flags |= isChecked(kSimpleBuilding) ? 0x02u : 0u;
    flags |= isChecked(kHideBuilding) ? 0x04u : 0u;
    flags |= isChecked(kSynchronize) ? 0x08u : 0u;
    flags |= isChecked(kHideBrakeDevice) ? 0x10u : 0u;
    flags |= isChecked(kHideTransportDevice) ? 0x20u : 0u;
    s.flags = flags;
    // Must be stored before the device branches below, since they test the record's new value and
    // not the radio group.
    s.optionalDevice = getRadioChoice(kDeviceNone);
    s.waitTimeAverage = readFloat(kWaitAverage, s.waitTimeAverage, plainFromDisplay);
    s.waitTimeMaximum = readFloat(kWaitMaximum, s.waitTimeMaximum, plainFromDisplay);
    s.waitTimeMinimum = readFloat(kWaitMinimum, s.waitTimeMinimum, plainFromDisplay);
    s.waitTimeDeviation = readFloat(kWaitDeviation, s.waitTimeDeviation, plainFromDisplay);
    if (s.shuttle != 0) {
        // The field was declared with the range 0 to 255, which is exactly what uint8_t can hold.
        s.passes = static_cast<uint8_t>(fields.getInteger(kPasses));
        s.reverseCableLiftStart = isChecked(kReverseCableLiftStart) ? 1 : 0;
    }
    s.mainBrakeDeceleration = readFloat(kMainBrakeDeceleration, s.mainBrakeDeceleration, accelerationFromDisplay);
    // Only the chosen device's values are read. The other device's values stay in the record and
    // fill its fields the next time the dialog is built.
    if (s.optionalDevice == 1) {
        s.transportAcceleration = readFloat(kTransportAcceleration, s.transportAcceleration, accelerationFromDisplay);
        s.transportDeceleration = readFloat(kTransportDeceleration, s.transportDeceleration, accelerationFromDisplay);
        s.transportSpeed = readFloat(kTransportSpeed, s.transportSpeed, speedFromDisplay);
        s.transportDevice = getRadioChoice(kFrictionWheels);
        s.launch = isChecked(kLaunch) ? 1 : 0;
        s.launchAcceleration = readFloat(kLaunchAcceleration, s.launchAcceleration, accelerationFromDisplay);
    } else if (s.optionalDevice == 2) {
        s.preBrakeDeceleration = readFloat(kPreBrakeDeceleration, s.preBrakeDeceleration, accelerationFromDisplay);
        s.preBrakeSpeedLimit = readFloat(kPreBrakeSpeedLimit, s.preBrakeSpeedLimit, speedFromDisplay);
        s.preBrakeHysteresis = readFloat(kPreBrakeHysteresis, s.preBrakeHysteresis, speedFromDisplay);
    }
    storeTrack();
}
