/*
 * Fills the allowed ranges of the four section records from the shared section limits. The
 * overloads write bounds only and neither change nor clamp the values, so they can run before or
 * after the values are filled in. A fresh record has every bound at 0, which would leave its
 * dialog fields with a range of 0 to 0.
 */
#include "editor/dialogs/SectionRanges.h"

#include "editor/dialogs/SegmentSettings.h"

using namespace section_ranges;

void setSectionRanges(TransportSectionSettings& s) {
    s.minimumSpeed = kSpeedMinimum;
    s.maximumSpeed = kSpeedMaximum;
    s.minimumAcceleration = 0.0f;
    s.maximumAcceleration = kAccelerationMaximum;
    s.minimumDeceleration = 0.0f;
    s.maximumDeceleration = kAccelerationMaximum;
}

void setSectionRanges(LiftSectionSettings& s) {
    s.minimumSpeed = kSpeedMinimum;
    s.maximumSpeed = kSpeedMaximum;
    s.minimumAcceleration = 0.0f;
    s.maximumAcceleration = kAccelerationMaximum;
    s.minimumDeceleration = 0.0f;
    s.maximumDeceleration = kAccelerationMaximum;
}

void setSectionRanges(BrakeSectionSettings& s) {
    s.minimumSpeedLimit = kSpeedLimitMinimum;
    s.maximumSpeedLimit = kSpeedMaximum;
    // The main deceleration takes both bounds from the brake limits.
    s.minimumDeceleration = kBrakeDecelerationMinimum;
    s.maximumDeceleration = kBrakeDecelerationMaximum;
    s.minimumHysteresis = kSpeedMinimum;
    s.maximumHysteresis = kHysteresisMaximum;
    s.minimumTransportSpeed = kSpeedMinimum;
    s.maximumTransportSpeed = kSpeedMaximum;
    // launchAcceleration has no bounds in the record, so none are set for it.
    s.minimumTransportAcceleration = 0.0f;
    s.maximumTransportAcceleration = kAccelerationMaximum;
    // Pairs the brake minimum with the general acceleration maximum; the station's transport
    // deceleration starts at 0 instead.
    s.minimumTransportDeceleration = kBrakeDecelerationMinimum;
    s.maximumTransportDeceleration = kAccelerationMaximum;
}

void setSectionRanges(StationSectionSettings& s) {
    // These two are the bounds; waitTimeMinimum and waitTimeMaximum are values being edited and
    // stay untouched.
    s.waitTimeLowerBound = kWaitTimeMinimum;
    s.waitTimeUpperBound = kWaitTimeMaximum;
    s.minimumMainBrakeDeceleration = kBrakeDecelerationMinimum;
    s.maximumMainBrakeDeceleration = kBrakeDecelerationMaximum;
    s.minimumPreBrakeDeceleration = kBrakeDecelerationMinimum;
    s.maximumPreBrakeDeceleration = kBrakeDecelerationMaximum;
    s.minimumTransportAcceleration = 0.0f;
    s.maximumTransportAcceleration = kAccelerationMaximum;
    s.minimumTransportDeceleration = 0.0f;
    s.maximumTransportDeceleration = kAccelerationMaximum;
    s.minimumTransportSpeed = kSpeedMinimum;
    s.maximumTransportSpeed = kSpeedMaximum;
    s.minimumPreBrakeSpeedLimit = kSpeedLimitMinimum;
    s.maximumPreBrakeSpeedLimit = kSpeedMaximum;
    // The hysteresis shares its lower bound with the speeds but has its own maximum.
    s.minimumPreBrakeHysteresis = kSpeedMinimum;
    s.maximumPreBrakeHysteresis = kHysteresisMaximum;
}
