#include "converter/StationApproach.h"

#include <algorithm>
#include <string>

#include "converter/Allocation.h"
#include "converter/ErrorText.h"

namespace rct2vx {
namespace {

// A brake acts on the wheels that stand on its own segment, and only while the middle of the
// train is in its braking zone. On a segment as long as a train every wheel is braked until the
// middle nears the zone's end, where the front half has left it; a shorter segment holds a
// share of the wheels only. Trains are not known here: these figures hold for trains of up to
// kTrainLength metres, and the distance found is lengthened by kMargin.
constexpr double kTrainLength = 20.0;
constexpr double kMargin = 1.25;

// The share of a train's wheels that a brake segment of this length holds.
double wheelShare(double length) { return std::min(1.0, length / kTrainLength); }

double squared(double v) { return v * v; }

double segmentLength(const VXvertex& from, const VXvertex& to) {
    return (to.position - from.position).length();
}

// An upper bound of the squared speed on arriving at the end of a segment, from the bound at
// its start: gravity gives or takes, a chain or a drive lifts the speed to its own.
double speedSquaredAfter(const VXtracksegment& segment, double before, double drop) {
    const double coasting = std::max(0.0, before + 2.0 * kGravity * drop);
    if (const auto* lift = dynamic_cast<const VXlifttrack*>(&segment)) {
        return std::max(coasting, squared(lift->speed));
    }
    if (const auto* drive = dynamic_cast<const VXtransporttrack*>(&segment)) {
        return std::max(coasting, squared(drive->speed) + 2.0 * kGravity * std::max(0.0, drop));
    }
    return coasting;
}

// Where the segments of the approach may brake: plain track and brakes; a loop or a splash
// keeps its extra vertex, a lift or a drive its job.
bool canBrake(const VXtracksegment& segment) {
    if (const auto* plain = dynamic_cast<const VXplaintrack*>(&segment)) {
        return plain->specialType == 0;
    }
    const auto* brake = dynamic_cast<const VXbraketrack*>(&segment);
    return brake != nullptr && !brake->brakeFlag5;  // a brake for a drop stops trains on purpose
}

double zoneLength(const VXbraketrack& brake, double length) {
    return (1.0 - brake.triggerPosition) * length;
}

} // namespace

int brakeStationApproach(std::vector<std::unique_ptr<VXvertex>>& vertices,
                         std::vector<std::unique_ptr<VXtracksegment>>& segments) {
    const size_t count = segments.size();
    if (count < 2 || vertices.size() != count) {
        return 0;
    }
    const auto* station = dynamic_cast<const VXstationtrack*>(segments[count - 1].get());
    const auto* begin = dynamic_cast<const VXbraketrack*>(segments[count - 2].get());
    if (station == nullptr || begin == nullptr) {
        return 0;
    }
    const size_t beginIndex = count - 2;

    // The bound of the squared speed at the begin piece, from the station's dispatch speed.
    double arriving = squared(station->deviceSpeed) +
                      2.0 * kGravity * (vertices[count - 1]->position.y - vertices[0]->position.y);
    for (size_t i = 0; i < beginIndex; ++i) {
        arriving = speedSquaredAfter(*segments[i], arriving, vertices[i]->position.y - vertices[i + 1]->position.y);
    }

    // The distance of full braking that takes the bound down to the speed at which the brakes
    // let go, beyond what the begin piece's own zone gives.
    const double released = squared(begin->speedLimit + begin->hysteresis);
    const double beginLength = segmentLength(*vertices[beginIndex], *vertices[count - 1]);
    const double missing = (arriving - released) / (2.0 * begin->deceleration) -
                           zoneLength(*begin, beginLength) * wheelShare(beginLength);
    if (missing <= 0.0) {
        return 0;
    }
    // The last quarter train of a zone brakes half the wheels or fewer.
    double needed = kMargin * (missing + 0.25 * kTrainLength);

    for (size_t i = beginIndex; i-- > 0 && needed > 0.0;) {
        VXtracksegment& segment = *segments[i];
        if (!canBrake(segment)) {
            break;
        }
        const double length = segmentLength(*vertices[i], *vertices[i + 1]);
        if (length <= 0.0) {
            continue;
        }
        auto* brake = dynamic_cast<VXbraketrack*>(&segment);
        if (brake == nullptr) {
            std::unique_ptr<VXbraketrack> trim = tryCreate<VXbraketrack>(*begin);
            if (!trim) {
                errorText() << "unable to allocate " << sizeof(VXbraketrack) << " bytes to create VXbraketrack #"
                            << i << "\n";
                return -51;
            }
            // The look of the track stays; the brake joins no block of its own.
            trim->customColours = segment.customColours;
            std::copy(std::begin(segment.colours), std::end(segment.colours), std::begin(trim->colours));
            trim->tunnel = segment.tunnel;
            trim->brakeFlag1 = false;
            brake = trim.get();
            segments[i] = std::move(trim);
        } else if (brake->speedLimit > begin->speedLimit) {
            brake->speedLimit = begin->speedLimit;
            brake->hysteresis = begin->hysteresis;
            brake->brakeFlag2 = begin->brakeFlag2;
        }
        // The farthest brake of the approach brakes only over the end part still needed.
        const double full = length * wheelShare(length);
        brake->triggerPosition = needed >= full ? 0.0 : 1.0 - needed / full;
        needed -= full;
    }
    return 0;
}

} // namespace rct2vx
