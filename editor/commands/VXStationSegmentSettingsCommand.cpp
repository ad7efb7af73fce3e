/*
 * Moves a station's values between its section, the dialog's record and two kept copies. runDialog
 * reads the section into a local Values, fills the record from it and, once the dialog is
 * accepted, turns the record back into newValues. applySection writes either copy through the same
 * setters, so execute, redo and undo share one path.
 */
#include "editor/commands/VXStationSegmentSettingsCommand.h"

#include "editor/dialogs/SectionRanges.h"
#include "editor/ui/UserInterfacePort.h"
#include "model/section/StationSection.h"
#include "model/track/TrackSegment.h"

bool VXStationSegmentSettingsCommand::runDialog(TrackSegment& segment, TrackSegmentSettings& track) {
    auto* section = dynamic_cast<StationSection*>(segment.getSection());
    if (section == nullptr) {
        return false;
    }
    Values old;
    old.flags = section->getFlags();
    section->getWaitTimes(old.waits[0], old.waits[1], old.waits[2], old.waits[3]);
    section->getDispatchParameters(old.mainDeceleration, old.preBrake, old.preSpeed, old.preDeceleration,
                                   old.preHysteresis);
    section->getTransportDrive(old.hasDrive, old.driveKind, old.driveSpeed, old.driveAcceleration,
                               old.driveDeceleration, old.launch, old.launchAcceleration);
    section->getStationOptions(old.passes, old.backwardLift);

    StationSectionSettings s;
    setSectionRanges(s);
    s.flags = static_cast<uint32_t>(old.flags);
    // One choice stands for two flags, and the drive wins: a section with both hasDrive and
    // preBrake set is shown as 1, and if the choice stays 1, newValues gets preBrake false.
    s.optionalDevice = old.hasDrive ? 1 : old.preBrake ? 2 : 0;
    s.waitTimeAverage = old.waits[0];
    s.waitTimeMinimum = old.waits[1];
    s.waitTimeMaximum = old.waits[2];
    s.waitTimeDeviation = old.waits[3];
    s.mainBrakeDeceleration = old.mainDeceleration;
    s.preBrakeDeceleration = old.preDeceleration;
    s.transportAcceleration = old.driveAcceleration;
    s.transportDeceleration = old.driveDeceleration;
    s.transportSpeed = old.driveSpeed;
    s.preBrakeSpeedLimit = old.preSpeed;
    s.preBrakeHysteresis = old.preHysteresis;
    s.shuttle = isShuttle() ? 1 : 0;
    s.passes = old.passes;
    s.reverseCableLiftStart = old.backwardLift ? 1 : 0;
    s.transportDevice = old.driveKind;
    s.launch = old.launch ? 1 : 0;
    s.launchAcceleration = old.launchAcceleration;
    if (!userInterface().showStationSegmentSettingsDialog(track, s)) {
        return false;
    }
    // The members are set only past the Cancel check, so a cancelled dialog leaves both copies as
    // they were.
    oldValues = old;
    Values& v = newValues;
    v.flags = static_cast<int32_t>(s.flags);
    v.waits[0] = s.waitTimeAverage;
    v.waits[1] = s.waitTimeMinimum;
    v.waits[2] = s.waitTimeMaximum;
    v.waits[3] = s.waitTimeDeviation;
    v.passes = s.passes;
    v.backwardLift = s.reverseCableLiftStart != 0;
    v.mainDeceleration = s.mainBrakeDeceleration;
    // The choice becomes two flags again, of which at most one is true: 2 gives preBrake without
    // hasDrive, 1 the reverse, 0 neither.
    v.preBrake = s.optionalDevice == 2;
    v.preSpeed = s.preBrakeSpeedLimit;
    v.preDeceleration = s.preBrakeDeceleration;
    v.preHysteresis = s.preBrakeHysteresis;
    v.hasDrive = s.optionalDevice == 1;
    v.driveKind = s.transportDevice;
    v.driveSpeed = s.transportSpeed;
    v.driveAcceleration = s.transportAcceleration;
    v.driveDeceleration = s.transportDeceleration;
    v.launch = s.launch != 0;
    v.launchAcceleration = s.launchAcceleration;
    return true;
}

void VXStationSegmentSettingsCommand::applySection(TrackSegment& segment, bool useNew) {
    auto* section = dynamic_cast<StationSection*>(segment.getSection());
    // The segment was looked up again by index, so its section is cast anew; with another kind of
    // section nothing is written.
    if (section == nullptr) {
        return;
    }
    const Values& v = useNew ? newValues : oldValues;
    section->setDispatchParameters(v.mainDeceleration, v.preBrake, v.preSpeed, v.preDeceleration, v.preHysteresis);
    section->setTransportDrive(v.hasDrive, v.driveKind, v.driveSpeed, v.driveAcceleration, v.driveDeceleration,
                               v.launch, v.launchAcceleration);
    section->setWaitTimes(v.waits[0], v.waits[1], v.waits[2], v.waits[3]);
    section->setFlags(v.flags);
    section->setStationOptions(v.passes, v.backwardLift);
}
