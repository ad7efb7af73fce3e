/*
 * Edits a brake section through a dialog. runDialog reads the section into one set of values,
 * copies them into the dialog's record and, once the dialog is accepted, stores both the old and
 * the new set. applySection later writes either set back through the section's setters, so it
 * never needs the dialog.
 */
#include "editor/commands/VXBrakeSegmentSettingsCommand.h"

#include "editor/dialogs/SectionRanges.h"
#include "editor/ui/UserInterfacePort.h"
#include "model/section/BrakeSection.h"
#include "model/track/TrackSegment.h"

bool VXBrakeSegmentSettingsCommand::runDialog(TrackSegment& segment, TrackSegmentSettings& track) {
    // The cast gives null both for a missing section and for one of another type, and the command
    // then has nothing to edit.
    auto* section = dynamic_cast<BrakeSection*>(segment.getSection());
    if (section == nullptr) {
        return false;
    }
    // Read into a local, so a cancelled dialog leaves both stored sets as they were.
    Values old;
    old.block = section->blockSection;
    section->getBrakeFlags(old.stop, old.waitSeconds, old.hideBrakes, old.hideDrive);
    section->getTransportDrive(old.hasDrive, old.driveKind, old.driveSpeed, old.driveAcceleration,
                               old.driveDeceleration, old.launch, old.launchAcceleration);
    section->getBrakeParameters(old.target, old.deceleration, old.window, old.trigger, old.atFirstCar);

    BrakeSectionSettings s;
    setSectionRanges(s);
    s.blockSegment = old.block ? 1 : 0;
    // The record uses other names than the section: the brake target travels as speedLimit and the
    // window as hysteresis, here and on the way back.
    s.speedLimit = old.target;
    s.deceleration = old.deceleration;
    s.hysteresis = old.window;
    s.triggerPosition = old.trigger;
    s.transportEnabled = old.hasDrive ? 1 : 0;
    s.transportDevice = old.driveKind;
    s.launch = old.launch ? 1 : 0;
    s.launchAcceleration = old.launchAcceleration;
    s.completeStop = old.stop ? 1 : 0;
    s.stopWaitTime = old.waitSeconds;
    s.transportSpeed = old.driveSpeed;
    s.transportAcceleration = old.driveAcceleration;
    s.transportDeceleration = old.driveDeceleration;
    s.triggerCar = old.atFirstCar ? 1 : 0;
    s.hideBrakeDevice = old.hideBrakes ? 1 : 0;
    s.hideTransportDevice = old.hideDrive ? 1 : 0;
    if (!userInterface().showBrakeSegmentSettingsDialog(track, s)) {
        return false;
    }
    // Both sets are stored only now that the dialog was accepted. Every field of the new set must
    // be copied below, since one left out would keep its earlier value and be written to the
    // section.
    oldValues = old;
    Values& v = newValues;
    v.block = s.blockSegment != 0;
    v.target = s.speedLimit;
    v.deceleration = s.deceleration;
    v.window = s.hysteresis;
    v.trigger = s.triggerPosition;
    v.atFirstCar = s.triggerCar != 0;
    v.hasDrive = s.transportEnabled != 0;
    v.driveKind = s.transportDevice;
    v.driveSpeed = s.transportSpeed;
    v.driveAcceleration = s.transportAcceleration;
    v.driveDeceleration = s.transportDeceleration;
    v.launch = s.launch != 0;
    v.launchAcceleration = s.launchAcceleration;
    v.stop = s.completeStop != 0;
    v.waitSeconds = s.stopWaitTime;
    v.hideBrakes = s.hideBrakeDevice != 0;
    v.hideDrive = s.hideTransportDevice != 0;
    return true;
}

// The parameter is called useNew because the name in the header, newValues, would hide the member
// of that name in this body.
void VXBrakeSegmentSettingsCommand::applySection(TrackSegment& segment, bool useNew) {
    // The section is fetched and checked again on each call, as the segment may by then carry
    // another kind of section.
    auto* section = dynamic_cast<BrakeSection*>(segment.getSection());
    if (section == nullptr) {
        return;
    }
    const Values& v = useNew ? newValues : oldValues;
    section->blockSection = v.block;
    // These setters mirror the getters in runDialog; a value added to one side has to be added to
    // the other, or undo would not bring it back.
    section->setBrakeParameters(v.target, v.deceleration, v.window, v.trigger, v.atFirstCar);
    section->setTransportDrive(v.hasDrive, v.driveKind, v.driveSpeed, v.driveAcceleration, v.driveDeceleration,
                               v.launch, v.launchAcceleration);
    section->setBrakeFlags(v.stop, v.waitSeconds, v.hideBrakes, v.hideDrive);
}
