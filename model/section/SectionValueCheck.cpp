#include "model/section/SectionValueCheck.h"

#include <charconv>
#include <cmath>

#include "model/section/BrakeSection.h"
#include "model/section/LiftSection.h"
#include "model/section/SectionLimits.h"
#include "model/section/StationSection.h"
#include "model/section/TransportSection.h"

using namespace section_ranges;

namespace {

// A value shown in km/h or g is converted back on the way in, so it may miss the edge of its
// range by a rounding: that much is let through.
constexpr float kSlack = 1e-4f;

struct Unit {
    const char* name;
    float scale;  // model value x scale = the shown value
};
constexpr Unit kSpeed{"km/h", 3.6f};
constexpr Unit kAcceleration{"m/s²", 1.0f};
constexpr Unit kSeconds{"s", 1.0f};
constexpr Unit kFraction{"of the segment", 1.0f};

// Locale-free, shortest form that reads back as the same float.
std::string number(float value) {
    if (std::isnan(value)) {
        return "not a number";
    }
    if (std::isinf(value)) {
        return value > 0.0f ? "infinite" : "minus infinite";
    }
    char text[32];
    const auto result = std::to_chars(text, text + sizeof(text), value, std::chars_format::general, 4);
    return std::string(text, result.ptr);
}

// Checks values in order; the first refused one is kept.
class Checker {
public:
    // A value that must be finite whether used or not.
    void finite(const char* name, float value, const Unit& unit) {
        if (refused.empty() && !std::isfinite(value)) {
            refused = std::string("the ") + name + " (" + unit.name + ") is " + number(value);
        }
    }
    // A value in use: finite and within [low, high].
    void within(const char* name, float value, float low, float high, const Unit& unit) {
        finite(name, value, unit);
        if (!refused.empty()) {
            return;
        }
        const float slack = kSlack * std::fmax(std::fabs(high), 1.0f);
        if (value < low - slack || value > high + slack) {
            refused = std::string("the ") + name + " " + number(value * unit.scale) + " " + unit.name +
                      " is outside " + number(low * unit.scale) + " to " + number(high * unit.scale) + " " +
                      unit.name;
        }
    }
    // A value checked only when used.
    void withinWhen(bool used, const char* name, float value, float low, float high, const Unit& unit) {
        if (used) {
            within(name, value, low, high, unit);
        } else {
            finite(name, value, unit);
        }
    }

    std::string refused;
};

// The drive tyres and launch of a station or a brake, checked only when there is a drive. A
// drive deceleration of 0 stands: tyres that never slow a train (the converter gives a design's
// block brakes such tyres, to set a held train going again).
template <typename Section>
void checkTransportDrive(const Section& section, Checker& check) {
    bool drive, launch;
    int32_t kind;
    float speed, acceleration, deceleration, launchAcceleration;
    section.getTransportDrive(drive, kind, speed, acceleration, deceleration, launch, launchAcceleration);
    check.withinWhen(drive, "drive speed", speed, kSpeedMinimum, kSpeedMaximum, kSpeed);
    check.withinWhen(drive, "drive acceleration", acceleration, 0.0f, kAccelerationMaximum, kAcceleration);
    check.withinWhen(drive, "drive deceleration", deceleration, 0.0f, kAccelerationMaximum, kAcceleration);
    check.withinWhen(drive && launch, "launch acceleration", launchAcceleration, 0.0f, kAccelerationMaximum,
                     kAcceleration);
}

void checkStation(const StationSection& station, Checker& check) {
    float mean, minimum, maximum, deviation;
    station.getWaitTimes(mean, minimum, maximum, deviation);
    check.within("mean wait", mean, kStoredWaitTimeMinimum, kWaitTimeMaximum, kSeconds);
    check.within("shortest wait", minimum, kStoredWaitTimeMinimum, kWaitTimeMaximum, kSeconds);
    check.within("longest wait", maximum, kStoredWaitTimeMinimum, kWaitTimeMaximum, kSeconds);
    check.within("wait deviation", deviation, kStoredWaitTimeMinimum, kWaitTimeMaximum, kSeconds);
    float brake, preSpeed, preDeceleration, preHysteresis;
    bool preBrake;
    station.getDispatchParameters(brake, preBrake, preSpeed, preDeceleration, preHysteresis);
    check.within("brake deceleration", brake, kBrakeDecelerationMinimum, kBrakeDecelerationMaximum, kAcceleration);
    check.withinWhen(preBrake, "pre-brake speed", preSpeed, kSpeedLimitMinimum, kSpeedMaximum, kSpeed);
    check.withinWhen(preBrake, "pre-brake hysteresis", preHysteresis, kSpeedMinimum, kHysteresisMaximum, kSpeed);
    check.withinWhen(preBrake, "pre-brake deceleration", preDeceleration, kBrakeDecelerationMinimum,
                     kBrakeDecelerationMaximum, kAcceleration);
    checkTransportDrive(station, check);
}

void checkLift(const LiftSection& lift, Checker& check) {
    int32_t kind;
    float speed, acceleration, deceleration;
    bool atEnd;
    lift.getLiftParameters(kind, speed, acceleration, deceleration, atEnd);
    check.within("lift speed", speed, kSpeedMinimum, kSpeedMaximum, kSpeed);
    check.within("lift acceleration", acceleration, 0.0f, kAccelerationMaximum, kAcceleration);
    check.within("lift deceleration", deceleration, 0.0f, kAccelerationMaximum, kAcceleration);
}

void checkTransport(const TransportSection& transport, Checker& check) {
    float speed, acceleration, deceleration, minimum;
    int32_t kind;
    bool hidden, braking;
    uint8_t passes;
    transport.getDriveParameters(speed, acceleration, deceleration, kind, hidden);
    transport.getTransportFlags(passes, braking, minimum);
    check.within("drive speed", speed, kSpeedMinimum, kSpeedMaximum, kSpeed);
    check.within("drive acceleration", acceleration, 0.0f, kAccelerationMaximum, kAcceleration);
    check.within("drive deceleration", deceleration, 0.0f, kAccelerationMaximum, kAcceleration);
    // Edited in shuttle operation only.
    check.finite("speed limit", minimum, kSpeed);
}

void checkBrake(const BrakeSection& brake, Checker& check) {
    float target, deceleration, window, trigger;
    bool atFirstCar;
    brake.getBrakeParameters(target, deceleration, window, trigger, atFirstCar);
    check.within("brake speed", target, kSpeedLimitMinimum, kSpeedMaximum, kSpeed);
    check.within("brake hysteresis", window, kSpeedMinimum, kHysteresisMaximum, kSpeed);
    check.within("brake deceleration", deceleration, kBrakeDecelerationMinimum, kBrakeDecelerationMaximum,
                 kAcceleration);
    check.within("trigger point", trigger, 0.0f, 1.0f, kFraction);
    checkTransportDrive(brake, check);
}

} // namespace

std::string findRefusedSectionValue(const TrackSection& section) {
    Checker check;
    switch (section.getKind()) {
    case kSectionStation: checkStation(static_cast<const StationSection&>(section), check); break;
    case kSectionLift: checkLift(static_cast<const LiftSection&>(section), check); break;
    case kSectionTransport: checkTransport(static_cast<const TransportSection&>(section), check); break;
    case kSectionBrake: checkBrake(static_cast<const BrakeSection&>(section), check); break;
    default: break;
    }
    return check.refused;
}
