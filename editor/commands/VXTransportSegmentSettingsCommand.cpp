/*
 * Carries a transport section's drive values and flags from the section into the dialog's record
 * and on into two kept copies. runDialog returns false for another kind of section and on Cancel,
 * and leaves the copies alone in both cases. applySection picks one copy and writes it with the
 * setters that mirror the getters.
 */
#include "editor/commands/VXTransportSegmentSettingsCommand.h"

#include "editor/dialogs/SectionRanges.h"
#include "editor/ui/UserInterfacePort.h"
#include "model/section/TransportSection.h"
#include "model/track/TrackSegment.h"

bool VXTransportSegmentSettingsCommand::runDialog(TrackSegment& segment, TrackSegmentSettings& track) {
    auto* section = dynamic_cast<TransportSection*>(segment.getSection());
    if (section == nullptr) {
        return false;
    }
    Values old;
    section->getDriveParameters(old.speed, old.acceleration, old.deceleration, old.device, old.hidden);
    section->getTransportFlags(old.passes, old.speedingDown, old.speedLimit);

    TransportSectionSettings settings;
    setSectionRanges(settings);
    settings.speed = old.speed;
    settings.acceleration = old.acceleration;
    settings.deceleration = old.deceleration;
    settings.device = old.device;
    // Goes only one way: it is taken from the spline for the dialog and not read back.
    settings.shuttle = isShuttle() ? 1 : 0;
    settings.speedingUpPasses = old.passes;
    settings.speedingDown = old.speedingDown ? 1 : 0;
    settings.speedLimit = old.speedLimit;
    settings.hideDevice = old.hidden ? 1 : 0;
    if (!userInterface().showTransportSegmentSettingsDialog(track, settings)) {
        return false;
    }
    oldValues = old;
    // The braces fill Values in declaration order, so a member added or moved in the struct needs
    // the same change here; hidden, for example, must stay fifth.
    newValues = {settings.speed,          settings.acceleration,   settings.deceleration,
                 settings.device,         settings.hideDevice != 0, settings.speedingUpPasses,
                 settings.speedingDown != 0, settings.speedLimit};
    return true;
}

void VXTransportSegmentSettingsCommand::applySection(TrackSegment& segment, bool useNew) {
    auto* section = dynamic_cast<TransportSection*>(segment.getSection());
    if (section == nullptr) {
        return;
    }
    const Values& v = useNew ? newValues : oldValues;
    section->setDriveParameters(v.speed, v.acceleration, v.deceleration, v.device, v.hidden);
    section->setTransportFlags(v.passes, v.speedingDown, v.speedLimit);
}
