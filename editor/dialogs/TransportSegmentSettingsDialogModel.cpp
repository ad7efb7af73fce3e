/*
 * Fills the transport section's fields from its record and reads them back on store, while the
 * base class handles the railings and the track record. The section's shuttle flag decides both
 * which rows are enabled and which are written, and the two places must agree. Speeds and
 * accelerations are converted from display units when read.
 */
#include "editor/dialogs/TransportSegmentSettingsDialogModel.h"

#include "editor/ui/DialogHelp.h"

TransportSegmentSettingsDialogModel::TransportSegmentSettingsDialogModel(TrackSegmentSettings& track,
                                                                         TransportSectionSettings& section)
    : SectionDialogModel(track, kLeftRailing, kRightRailing, kHelp, showTransportSegmentHelp), section(section) {
    const TransportSectionSettings& s = section;
    addSpeedField(kSpeed, s.speed, s.minimumSpeed, s.maximumSpeed);
    addAccelerationField(kAcceleration, s.acceleration, s.minimumAcceleration, s.maximumAcceleration);
    addAccelerationField(kDeceleration, s.deceleration, s.minimumDeceleration, s.maximumDeceleration);
    addRadioGroup({kFrictionWheels, kLinearMotor});
    // Device 1 selects the linear motor and any other value the friction wheels, so store writes
    // back 0 or 1.
    setRadioChoice(kFrictionWheels, s.device == 1 ? 1 : 0);
    fields.addInteger(kPasses, s.speedingUpPasses, 0, 255);
    control(kSpeedingDown).checked = s.speedingDown != 0;
    // The limit shares the section's speed range with the speed itself.
    addSpeedField(kSpeedLimit, s.speedLimit, s.minimumSpeed, s.maximumSpeed);
    control(kHideDevice).checked = s.hideDevice != 0;
    setSpeedUnitLabels({kSpeedUnit, kSpeedLimitUnit});

    const bool shuttle = s.shuttle != 0;
    setFieldEnabled(kPasses, shuttle);
    setFieldEnabled(kSpeedLimit, shuttle);
    control(kPassesSpin).enabled = shuttle;
    // The spin button has the same range as the passes field, 0 to 255, which also lets store
    // narrow the number to a byte without loss.
    control(kPassesSpin).minimum = 0;
    control(kPassesSpin).maximum = 255;
    control(kSpeedingDown).enabled = shuttle;
}

void TransportSegmentSettingsDialogModel::store() {
    section.speed = readFloat(kSpeed, section.speed, speedFromDisplay);
    section.acceleration = readFloat(kAcceleration, section.acceleration, accelerationFromDisplay);
    section.deceleration = readFloat(kDeceleration, section.deceleration, accelerationFromDisplay);
    section.device = getRadioChoice(kFrictionWheels);
    // Outside shuttle mode the disabled rows are not read, so the record keeps its values for
    // them.
    if (section.shuttle != 0) {
        section.speedingUpPasses = static_cast<uint8_t>(fields.getInteger(kPasses));
        section.speedingDown = isChecked(kSpeedingDown) ? 1 : 0;
        section.speedLimit = readFloat(kSpeedLimit, section.speedLimit, speedFromDisplay);
    }
    section.hideDevice = isChecked(kHideDevice) ? 1 : 0;
    storeTrack();
}
