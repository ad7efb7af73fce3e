/*
 * Fills the lift dialog's controls from a section record and writes them back on OK. The
 * constructor registers the number fields with the bounds the record carries, then sets the radio
 * pairs and check boxes. store reads the same controls and finishes with the track copy held by
 * the base class.
 */
#include "editor/dialogs/LiftSegmentSettingsDialogModel.h"

#include "editor/ui/DialogHelp.h"

LiftSegmentSettingsDialogModel::LiftSegmentSettingsDialogModel(TrackSegmentSettings& track,
                                                               LiftSectionSettings& section)
    : SectionDialogModel(track, kLeftRailing, kRightRailing, kHelp, showLiftSegmentHelp), section(section) {
    const LiftSectionSettings& s = section;
    addSpeedField(kSpeed, s.speed, s.minimumSpeed, s.maximumSpeed);
    addAccelerationField(kAcceleration, s.acceleration, s.minimumAcceleration, s.maximumAcceleration);
    addAccelerationField(kDeceleration, s.deceleration, s.minimumDeceleration, s.maximumDeceleration);
    addRadioGroup({kChain, kFrictionWheels});
    // Any lift type other than 1 shows as chain, so a stored 2 would come back as 0.
    setRadioChoice(kChain, s.liftType == 1 ? 1 : 0);
    addRadioGroup({kMotorAtStart, kMotorAtEnd});
    setRadioChoice(kMotorAtStart, s.motorAtEnd != 0 ? 1 : 0);
    control(kReleaseAtEnd).checked = s.releaseAtEnd != 0;
    control(kReverseCableLift).checked = s.reverseCableLift != 0;
    control(kReleaseAtEnd).enabled = s.shuttle != 0;
    control(kReverseCableLift).enabled = s.shuttle != 0;
    setSpeedUnitLabels({kSpeedUnit});
}

void LiftSegmentSettingsDialogModel::store() {
    // The stored value goes in as the fallback, because the text shows only a rounded form of it.
    section.speed = readFloat(kSpeed, section.speed, speedFromDisplay);
    section.acceleration = readFloat(kAcceleration, section.acceleration, accelerationFromDisplay);
    section.deceleration = readFloat(kDeceleration, section.deceleration, accelerationFromDisplay);
    section.liftType = getRadioChoice(kChain);
    section.motorAtEnd = static_cast<uint8_t>(getRadioChoice(kMotorAtStart));
    section.releaseAtEnd = isChecked(kReleaseAtEnd) ? 1 : 0;
    section.reverseCableLift = isChecked(kReverseCableLift) ? 1 : 0;
    // Without this call the railing boxes and the nested track dialog's edits would not reach the
    // caller.
    storeTrack();
}
