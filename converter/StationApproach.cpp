#include "converter/StationApproach.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

#include "converter/Allocation.h"
#include "converter/ErrorText.h"
#include "converter/StationLaunch.h"
#include "converter/WheelShare.h"

namespace rct2vx {
namespace {

// A brake acts on the wheels that stand on its own segment, and only while the middle of the
// train is in its braking zone: a segment shorter than the train holds a share of its wheels,
// and near the zone's end the front of the train has left it. The braking is worked out for
// trains of these shares of the design's train length and the least of them counts.
constexpr double kTrainShares[] = {0.2, 0.4, 0.6, 0.8, 1.0};
// The station stops a train while the train's middle is in the last 52 % of its segment, and
// it must come to rest there.
constexpr double kStationStopZoneFrom = 0.48;
// Brakes this converter adds are counted this much weaker than the figures say.
constexpr double kMargin = 1.25;
// Steps of the integral of a zone's wheel share: the share is piecewise linear in the middle's
// place, so the midpoint sum is close.
constexpr int kZoneSteps = 64;

double squared(double v) { return v * v; }

double segmentLength(const VXvertex& from, const VXvertex& to) {
    return (to.position - from.position).length();
}

// The least rolling loss (m/s²) of any train the simulator runs, at speed v (m/s): one wheel
// gear of the lightest running kind with the plain coefficients. Every train has two wheel
// gears or more, and with the improved friction its loss is larger still, so the speed it
// leaves stays an upper bound.
double leastFriction(double v) { return 0.0055 * 0.7 + 0.0011 * 0.8 * v + 0.000012 * 0.5 * v * v; }

// The squared speed (m²/s²) a brake of this deceleration (m/s²) takes from the trains it holds
// all through its zone, the last (1 - trigger) of a segment of this length (metres): 2 a times
// the integral of the train's share on the segment while its middle crosses the zone; the least
// over trains up to the longest.
double squaredSpeedTaken(double length, double trigger, double deceleration, double longestTrain) {
    const double from = std::clamp(trigger, 0.0, 1.0) * length;
    if (!((length - from) / kZoneSteps > 0.0) || !(deceleration > 0.0)) {
        return 0.0;
    }
    double least = HUGE_VAL;
    for (const double share : kTrainShares) {
        const double train = share * longestTrain;
        least = std::min(least, 2.0 * deceleration * wheelShareIntegral(length, from, length, train, kZoneSteps));
    }
    return least;
}

// What a brake segment does to a train: its limit and window (m/s), deceleration (m/s²) and
// where its zone starts (a share of the segment), counted with a strength of 1 or, for a brake
// this converter adds, 1 / kMargin.
struct Braking {
    double speedLimit;
    double hysteresis;
    double deceleration;
    double trigger;
    double strength;
};

Braking brakingOf(const VXbraketrack& brake, double trigger, double strength) {
    return {brake.speedLimit, brake.hysteresis, brake.deceleration, trigger, strength};
}

// A brake engages above its limit plus its window and lets go below its limit less the window:
// an upper bound of the squared speed after it is the bound before less what it takes, but not
// below the speed at which it engages.
double brakedSquaredSpeed(double before, double length, const Braking& braking, double train) {
    const double engages = squared(braking.speedLimit + braking.hysteresis);
    if (before <= engages) {
        return before;
    }
    const double taken = braking.strength * squaredSpeedTaken(length, braking.trigger, braking.deceleration, train);
    return std::max(before - taken, engages);
}

// Segments of the approach planned to brake like the begin piece, with the trigger each gets.
using ApproachPlan = std::map<size_t, double>;

class Approach {
public:
    Approach(const std::vector<std::unique_ptr<VXvertex>>& vertices,
             const std::vector<std::unique_ptr<VXtracksegment>>& segments, const VXstationtrack& station,
             const VXbraketrack& begin, double trainLength)
        : vertices(vertices), segments(segments), station(station), begin(begin), beginIndex(segments.size() - 2),
          trainLength(trainLength) {}

    double length(size_t i) const { return segmentLength(*vertices[i], *vertices[(i + 1) % vertices.size()]); }

    // Whether every train comes to rest in the station with the plan's brakes: an upper bound of
    // its squared speed is carried from the station's dispatch round the track (gravity gives
    // or takes, friction takes at least its least, a chain or a drive lifts the speed to its
    // own, a brake takes what it surely takes) and compared with what the station's stop zone
    // takes.
    bool stopsEveryTrain(const ApproachPlan& plan) const {
        const size_t last = beginIndex + 1;
        double dispatched = squared(station.deviceSpeed);
        if (station.launch) {
            dispatched = std::max(dispatched, squared(fastestLaunch(length(last), station.launchAcceleration)));
        }
        double bound = dispatched + 2.0 * kGravity * (vertices[last]->position.y - vertices[0]->position.y);
        for (size_t i = 0; i <= beginIndex; ++i) {
            bound = squaredSpeedAfter(i, std::max(0.0, bound), plan);
        }
        return bound <=
               squaredSpeedTaken(length(last), kStationStopZoneFrom, station.mainBrakeDeceleration, trainLength);
    }

private:
    double squaredSpeedAfter(size_t i, double before, const ApproachPlan& plan) const {
        const VXtracksegment& segment = *segments[i];
        const double drop = vertices[i]->position.y - vertices[i + 1]->position.y;
        const double l = length(i);
        const double gravity = before + 2.0 * kGravity * drop;
        // The slower end of the segment sees the least loss.
        const double slowest = std::sqrt(std::max(0.0, std::min(before, gravity)));
        const double coasting = std::max(0.0, gravity - 2.0 * leastFriction(slowest) * l);
        if (const auto* lift = dynamic_cast<const VXlifttrack*>(&segment)) {
            return std::max(coasting, squared(lift->speed));
        }
        if (const auto* drive = dynamic_cast<const VXtransporttrack*>(&segment)) {
            return std::max(coasting, squared(drive->speed) + 2.0 * kGravity * std::max(0.0, drop));
        }
        if (const auto planned = plan.find(i); planned != plan.end()) {
            return brakedSquaredSpeed(coasting, l, brakingOf(begin, planned->second, 1.0 / kMargin), trainLength);
        }
        const auto* brake = dynamic_cast<const VXbraketrack*>(&segment);
        // A brake that stops trains on purpose lets them go again at its drive's speed: counted
        // as taking nothing.
        if (brake == nullptr || brake->brakeFlag5) {
            return coasting;
        }
        return brakedSquaredSpeed(coasting, l, brakingOf(*brake, brake->triggerPosition, 1.0), trainLength);
    }

    const std::vector<std::unique_ptr<VXvertex>>& vertices;
    const std::vector<std::unique_ptr<VXtracksegment>>& segments;
    const VXstationtrack& station;
    const VXbraketrack& begin;
    const size_t beginIndex;
    const double trainLength;
};

// Where the segments of the approach may brake: plain track and brakes; a loop or a splash
// keeps its extra vertex, a lift or a drive its job.
bool canBrake(const VXtracksegment& segment) {
    if (const auto* plain = dynamic_cast<const VXplaintrack*>(&segment)) {
        return plain->specialType == 0;
    }
    const auto* brake = dynamic_cast<const VXbraketrack*>(&segment);
    return brake != nullptr && !brake->brakeFlag5;  // a brake for a drop stops trains on purpose
}

// The plan's segments made to brake like the begin piece: a plain segment becomes a trim brake
// with its look, a brake takes the begin piece's limit where its own is higher. Answers 0, or
// -51 with its message when a record cannot be allocated.
int applyPlan(const ApproachPlan& plan, std::vector<std::unique_ptr<VXtracksegment>>& segments,
              const VXbraketrack& begin) {
    for (const auto& [i, trigger] : plan) {
        VXtracksegment& segment = *segments[i];
        auto* brake = dynamic_cast<VXbraketrack*>(&segment);
        if (brake == nullptr) {
            std::unique_ptr<VXbraketrack> trim = tryCreate<VXbraketrack>(begin);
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
        } else if (brake->speedLimit > begin.speedLimit) {
            brake->speedLimit = begin.speedLimit;
            brake->hysteresis = begin.hysteresis;
            brake->brakeFlag2 = begin.brakeFlag2;
        }
        brake->triggerPosition = trigger;
    }
    return 0;
}

} // namespace

int brakeStationApproach(std::vector<std::unique_ptr<VXvertex>>& vertices,
                         std::vector<std::unique_ptr<VXtracksegment>>& segments, int carsPerTrain) {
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
    const double trainLength = designTrainLength(carsPerTrain);
    const Approach approach(vertices, segments, *station, *begin, trainLength);
    ApproachPlan plan;
    if (approach.stopsEveryTrain(plan)) {
        return 0;
    }

    // The segments before the begin piece, nearest first, brake all along until the station
    // stops every train; the farthest of them then brakes only over the end part it needs.
    size_t farthest = count;
    for (size_t i = beginIndex; i-- > 0;) {
        if (!canBrake(*segments[i])) {
            break;
        }
        if (!(approach.length(i) > 0.0)) {
            continue;
        }
        plan[i] = 0.0;
        farthest = i;
        if (approach.stopsEveryTrain(plan)) {
            double enough = 0.0;    // a trigger with which it stops every train
            double tooShort = 1.0;  // and one with which it does not
            for (int k = 0; k < 30; ++k) {
                const double trigger = 0.5 * (enough + tooShort);
                plan[i] = trigger;
                (approach.stopsEveryTrain(plan) ? enough : tooShort) = trigger;
            }
            plan[i] = enough;
            break;
        }
    }
    // Where even the whole run cannot take the speed away, it brakes as much as it can.
    return farthest < count ? applyPlan(plan, segments, *begin) : 0;
}

} // namespace rct2vx
