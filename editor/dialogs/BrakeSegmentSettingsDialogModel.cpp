/*
 * Fills the controls of the brake dialog from the section record and reads them back into it. The
 * constructor gives each field its value and limits and then sets which transport controls are
 * usable; onChecked repeats that last step when the transport box is switched. store converts
 * speeds and accelerations back from display units, takes over the boxes and choices, and leaves
 * the track part to storeTrack.
 */
#include "editor/dialogs/BrakeSegmentSettingsDialogModel.h"

#include <cmath>

#include "editor/ui/DialogHelp.h"

BrakeSegmentSettingsDialogModel::BrakeSegmentSettingsDialogModel(TrackSegmentSettings& track,
                                                                 BrakeSectionSettings& section)
    : SectionDialogModel(track, kLeftRailing, kRightRailing, kHelp, showBrakeSegmentHelp), section(section) {
    const BrakeSectionSettings& s = section;
    addSpeedField(kSpeedLimit, s.speedLimit, s.minimumSpeedLimit, s.maximumSpeedLimit);
    addSpeedField(kHysteresis, s.hysteresis, s.minimumHysteresis, s.maximumHysteresis);
    addAccelerationField(kDeceleration, s.deceleration, s.minimumDeceleration, s.maximumDeceleration);
    control(kBlockSegment).checked = s.blockSegment != 0;
    control(kEnableTransport).checked = s.transportEnabled != 0;
    addAccelerationField(kTransportAcceleration, s.transportAcceleration, s.minimumTransportAcceleration,
                         s.maximumTransportAcceleration);
    addAccelerationField(kTransportDeceleration, s.transportDeceleration, s.minimumTransportDeceleration,
                         s.maximumTransportDeceleration);
    addSpeedField(kTransportSpeed, s.transportSpeed, s.minimumTransportSpeed, s.maximumTransportSpeed);
    ControlState& slider = control(kTriggerPosition);
    slider.minimum = 0;
    slider.maximum = 100;
    // The position from 0 to 1 becomes whole percents, clamped first to stay within the slider's
    // ends: 0.126 gives 13.
    slider.position = static_cast<int>(std::lround(std::fmin(std::fmax(s.triggerPosition, 0.0f), 1.0f) * 100.0f));
    control(kCompleteStop).checked = s.completeStop != 0;
    // The limits are those of a uint8_t, to which store casts the number.
    fields.addInteger(kStopWaitTime, s.stopWaitTime, 0, 255);
    addRadioGroup({kFrictionWheels, kLinearMotor});
    // Only device 1 selects the second button; any other value shows as the first.
    setRadioChoice(kFrictionWheels, s.transportDevice == 1 ? 1 : 0);
    control(kLaunch).checked = s.launch != 0;
    // Allows 0 up to the maximum of the transport acceleration, whose minimum is not applied here.
    addAccelerationField(kLaunchAcceleration, s.launchAcceleration, 0.0f, s.maximumTransportAcceleration);
    addRadioGroup({kCentreCar, kFrontCar});
    setRadioChoice(kCentreCar, s.triggerCar != 0 ? 1 : 0);
    control(kHideBrakeDevice).checked = s.hideBrakeDevice != 0;
    control(kHideTransportDevice).checked = s.hideTransportDevice != 0;
    setSpeedUnitLabels({kSpeedLimitUnit, kHysteresisUnit, kTransportSpeedUnit});
    // Has to come last, as it reads the transport box and changes controls set up above.
    enableTransportControls();
}

// Number fields go through setFieldEnabled, the others through their enabled flag. A new control
// that depends on the transport box must join one of the two lists, or it stays as it is when the
// box changes.
void BrakeSegmentSettingsDialogModel::enableTransportControls() {
    const bool enabled = isChecked(kEnableTransport);
    for (int id : {kTransportAcceleration, kTransportDeceleration, kTransportSpeed, kLaunchAcceleration}) {
        setFieldEnabled(id, enabled);
    }
    for (int id : {kFrictionWheels, kLinearMotor, kHideTransportDevice, kLaunch}) {
        control(id).enabled = enabled;
    }
}

void BrakeSegmentSettingsDialogModel::onChecked(int id) {
    if (id == kEnableTransport) {
        enableTransportControls();
    }
}

void BrakeSegmentSettingsDialogModel::store() {
    BrakeSectionSettings& s = section;
    s.speedLimit = readFloat(kSpeedLimit, s.speedLimit, speedFromDisplay);
    s.hysteresis = readFloat(kHysteresis, s.hysteresis, speedFromDisplay);
    s.deceleration = readFloat(kDeceleration, s.deceleration, accelerationFromDisplay);
    // An untouched slider keeps the exact position (whole percents would move 1/3 to 0.33).
    const int position = getControl(kTriggerPosition).position;
    // The old position is rounded by the same formula as in the constructor, and the two must stay
    // alike: only a different percent counts as a move. With 1/3 stored the slider starts at 33;
    // left there, nothing is written, while moving it to 40 stores 0.4.
    if (position != static_cast<int>(std::lround(std::fmin(std::fmax(s.triggerPosition, 0.0f), 1.0f) * 100.0f))) {
        s.triggerPosition = static_cast<float>(position) * 0.01f;
    }
    s.blockSegment = isChecked(kBlockSegment) ? 1 : 0;
    s.completeStop = isChecked(kCompleteStop) ? 1 : 0;
    s.stopWaitTime = static_cast<uint8_t>(fields.getInteger(kStopWaitTime));
    s.transportEnabled = isChecked(kEnableTransport) ? 1 : 0;
    s.triggerCar = static_cast<uint8_t>(getRadioChoice(kCentreCar));
    s.hideBrakeDevice = isChecked(kHideBrakeDevice) ? 1 : 0;
    s.hideTransportDevice = isChecked(kHideTransportDevice) ? 1 : 0;
    // With transport off, the speed, accelerations, device and launch values in the record stay as
    // they were; hideTransportDevice is stored either way.
    if (s.transportEnabled != 0) {
        s.transportSpeed = readFloat(kTransportSpeed, s.transportSpeed, speedFromDisplay);
        s.transportAcceleration = readFloat(kTransportAcceleration, s.transportAcceleration, accelerationFromDisplay);
        s.transportDeceleration = readFloat(kTransportDeceleration, s.transportDeceleration, accelerationFromDisplay);
        s.transportDevice = getRadioChoice(kFrictionWheels);
        s.launch = isChecked(kLaunch) ? 1 : 0;
        s.launchAcceleration = readFloat(kLaunchAcceleration, s.launchAcceleration, accelerationFromDisplay);
    }
    storeTrack();
}
