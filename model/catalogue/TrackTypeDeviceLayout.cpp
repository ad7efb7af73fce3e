// Where brakes, drive tyres and linear motors sit along a segment, and the cross-tie test
// that keeps ties clear of them. Divisions truncate toward zero.
#include <cmath>

#include "model/catalogue/TrackType.h"
#include "model/device/TransportDevice.h"
#include "model/document/TrackDocument.h"
#include "model/section/TrackSection.h"
#include "model/support/RailSCon.h"
#include "model/track/TrackSegment.h"

namespace {

double segmentStart(const TrackSegment& segment) {
    return static_cast<double>(segment.endDistance) - static_cast<double>(segment.length);
}

// The kind of the section's drive, or -1 without one.
int driveKind(const TrackSegment& segment) {
    const TransportDevice* drive = segment.getSection()->getTransportDevice();
    return drive != nullptr ? drive->kind : -1;
}

// A quotient truncated to an element count. A make's zero, negative-zero or tiny spacing
// would give an infinite or absurd count (and an endless tie test): such counts become 0, so
// the callers fall back to one centred element.
int toCount(double quotient) {
    constexpr double kMaxElements = 100000.0;
    return quotient > -kMaxElements && quotient < kMaxElements ? static_cast<int>(std::trunc(quotient)) : 0;
}

// Elements of spacing s in a brake section: trunc((L - s/2) / s) + 1, negative as 0.
int brakeSectionCount(double length, double spacing) {
    const int count = toCount((length - spacing / 2.0) / spacing) + 1;
    return count < 0 ? 0 : count;
}

bool within(double position, double distance, double halfLength) {
    return std::fabs(position - distance) < halfLength;
}

// Spacing of the brake elements: the drive's brake-section spacing where the section drives.
double brakeSpacing(const TrackType& type, const TrackSegment& segment) {
    switch (driveKind(segment)) {
    case TransportDevice::kFrictionWheels:
        return type.getWheelSpacingWithBrakes();
    case TransportDevice::kLinearMotor:
        return type.getLIMSpacingWithBrakes();
    default:
        return type.getBrakeSpacing();
    }
}

// Spacing of drive elements of the kind (0 tyres, 1 LIMs): closer in a brake section.
double driveSpacing(const TrackType& type, const TrackSegment& segment, int kind) {
    const bool tyres = kind == TransportDevice::kFrictionWheels;
    if (segment.getSection()->hasBrakeDevice()) {
        return tyres ? type.getWheelSpacingWithBrakes() : type.getLIMSpacingWithBrakes();
    }
    return tyres ? type.getWheelSpacing(segment) : type.getLIMSpacing();
}

// Tyres and LIMs share one layout with their own spacings.
int driveCount(const TrackType& type, const TrackSegment& segment, int kind) {
    if (driveKind(segment) != kind) {
        return 0;
    }
    const double length = segment.length;
    const double spacing = driveSpacing(type, segment, kind);
    if (segment.getSection()->hasBrakeDevice()) {
        const int count = brakeSectionCount(length, spacing);
        if (count > 1) {
            return count;
        }
        // One brake element gets a drive element on either side.
        const int brakes = type.getBrakeCount(segment);
        return brakes == 1 ? 2 : brakes == 0 ? 1 : count;
    }
    const int count = toCount((length - spacing) / spacing + 1.0);
    return count >= 1 ? count : count == 0 ? 1 : 0;
}

double drivePosition(const TrackType& type, const TrackSegment& segment, int kind, int index, int count) {
    const double spacing = driveSpacing(type, segment, kind);
    const double length = segment.length;
    return segmentStart(segment) + (length - (count - 1) * spacing) / 2.0 + index * spacing;
}

} // namespace

int TrackType::getBrakeCount(const TrackSegment& segment) const {
    const TrackSection& section = *segment.getSection();
    const bool liftBrakes = section.getChainDevice() != nullptr && hasBrakesOnChainLift();
    if ((!section.hasBrakeDevice() || section.getBrakeDevice() == nullptr) && !liftBrakes) {
        return 0;
    }
    const double spacing = brakeSpacing(*this, segment);
    const int count = toCount((segment.length - spacing / 2.0) / spacing);
    return count <= 0 ? 1 : count;
}

double TrackType::getBrakePosition(int index, int count, const TrackSegment& segment) const {
    const double spacing = brakeSpacing(*this, segment);
    return segmentStart(segment) + (spacing + segment.length - count * spacing) / 2.0 + index * spacing;
}

int TrackType::getWheelCount(const TrackSegment& segment) const {
    return driveCount(*this, segment, TransportDevice::kFrictionWheels);
}

double TrackType::getWheelPosition(int index, int count, const TrackSegment& segment) const {
    return drivePosition(*this, segment, TransportDevice::kFrictionWheels, index, count);
}

int TrackType::getLIMCount(const TrackSegment& segment) const {
    return driveCount(*this, segment, TransportDevice::kLinearMotor);
}

double TrackType::getLIMPosition(int index, int count, const TrackSegment& segment) const {
    return drivePosition(*this, segment, TransportDevice::kLinearMotor, index, count);
}

bool TrackType::isDeviceAt(const TrackDocument& document, double distance) const {
    const TrackSegment* segment = document.spline().getSegmentAtDistance(distance);
    if (segment == nullptr) {
        return false;
    }
    if (hasBrakeGap()) {
        const int count = getBrakeCount(*segment);
        for (int i = 0; i < count; ++i) {
            if (within(getBrakePosition(i, count, *segment), distance, getBrakeLength() * 0.5)) {
                return true;
            }
        }
    }
    if (hasWheelGap()) {
        const int count = getWheelCount(*segment);
        for (int i = 0; i < count; ++i) {
            if (within(getWheelPosition(i, count, *segment), distance, getWheelLength() * 0.5)) {
                return true;
            }
        }
    }
    if (hasLIMGap()) {
        const int count = getLIMCount(*segment);
        for (int i = 0; i < count; ++i) {
            if (within(getLIMPosition(i, count, *segment), distance, getLIMLength() * 0.5)) {
                return true;
            }
        }
    }
    if (hasConnectorGap(*segment)) {
        const double half = getConnectorLength(*segment) * 0.5;
        for (int i = 0; i < segment->getRailConnectorCount(); ++i) {
            const double at = segment->startDistance +
                              static_cast<double>(segment->getRailConnector(i)->relativePosition) * segment->length;
            if (within(at, distance, half)) {
                return true;
            }
        }
    }
    return false;
}
