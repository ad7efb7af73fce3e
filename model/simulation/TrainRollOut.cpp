/*
 * Predicts how a train moves on by stepping a local position and speed through time, looking up
 * the section and slope under each gear. One shared step function adds up gravity, losses and what
 * a callback gives for each gear; the three roll-out loops differ in that callback and in what
 * ends them. Simulation and train are taken const, so asking a question here does not move the
 * real train. A bisection for the lowest sufficient speed and a force balance at rest complete the
 * set.
 */
#include "model/simulation/TrainRollOut.h"

#include <algorithm>
#include <vector>

#include "engine/math/Matrix4.h"
#include "model/document/TrackDocument.h"
#include "model/section/SectionDevices.h"
#include "model/section/TrackSection.h"
#include "model/simulation/SpeedLosses.h"
#include "model/simulation/TrackSimulation.h"
#include "model/track/TrackSegment.h"
#include "model/train/Gear.h"
#include "model/train/Train.h"

namespace {

// Seconds per step. 300 s of roll-out make about 7500 steps, which bounds each roll-out loop
// below.
constexpr float kStep = 0.04f;
constexpr float kLongestRollOut = 300.0f;  // seconds: a train still rolling then goes round

// A transport device counts on any kind of section, while lifts and stations count even without
// one.
bool takesTrainsOn(const TrackSection& section) {
    const int kind = section.getKind();
    return kind == kSectionLift || kind == kSectionStation || section.getTransportDevice() != nullptr;
}

} // namespace

const TrackSection* sectionUnderPoint(const TrackSimulation& simulation, float at, float& slope, int32_t& hint) {
    if (simulation.builtFrom == nullptr) {
        return nullptr;
    }
    const TrackSpline& spline = simulation.builtFrom->spline();
    vx3d::Matrix4 frame;
    float fraction = 0.0f;
    // Callers may pass points before the start or past the end of a closed circuit, since wrapping
    // is done here. hint carries the segment index from one call to the next; -1 starts without
    // one, and a negative value afterwards means no segment.
    spline.getFrameNearSegment(simulation.closedCircuit != 0 ? simulation.wrapDistance(at) : at, frame, slope, hint,
                               fraction);
    const TrackSegment* segment = hint >= 0 ? spline.getSegment(hint) : nullptr;
    if (segment == nullptr) {
        return nullptr;
    }
    return segment->getSimulationSection();
}

namespace {

// The speed after one step of a train rolling out with its middle at `position`: gravity and
// rolling resistance on each gear, and what `device(j, section)` gives gear j on `section` (null
// off the track), in m/s².
template <class Device>
float speedAfterAStep(const TrackSimulation& simulation, const Train& train, float position, float speed,
                      std::vector<int32_t>& hints, Device&& device) {
    float gain = 0.0f;
    float loss = 0.0f;
    for (size_t j = 0; j < train.gears.size(); ++j) {
        const Gear& gear = *train.gears[j];
        float slope = 0.0f;
        // Gears can stand on different segments, so each keeps its own hint from step to step.
        const TrackSection* section = sectionUnderPoint(simulation, position + gear.offset, slope, hints[j]);
        gain += device(j, section);
        gain += slope * -TrackSimulation::kGravity;
        loss += gear.rollingResistanceAt(speed);
    }
    // The gains are scaled by gearWeight and the rolling resistance is not. staysAtRest weighs
    // them the same way, so a change to one has to be made in the other.
    return applySpeedLosses(speed + gain * simulation.gearWeight * kStep, loss * kStep);
}

} // namespace

bool rollsOnToADrive(const TrackSimulation& simulation, const Train& train, float position, const TrackSection& from,
                     float pushSpeed) {
    if (simulation.builtFrom == nullptr || train.gears.empty()) {
        return false;
    }
    std::vector<int32_t> hints(train.gears.size(), -1);
    float speed = pushSpeed;
    const int steps = static_cast<int>(kLongestRollOut / kStep);
    for (int step = 0; step < steps; ++step) {
        bool pushed = false;
        bool takenOn = false;
        // `from` is tested first, so a lift or station the train is just leaving does not count as
        // taking it on. Past it, one gear on a suitable section is enough, whichever gear it is.
        speed = speedAfterAStep(simulation, train, position, speed, hints, [&](size_t, const TrackSection* section) {
            if (section == &from) {
                pushed = pushSpeed > 0.0f;
            } else if (section != nullptr && takesTrainsOn(*section)) {
                takenOn = true;
            }
            return 0.0f;
        });
        if (takenOn) {
            return true;
        }
        // Comes before the rest test: while a gear is on a pushing `from`, the speed cannot end
        // the step below pushSpeed, even on a steep climb. A train already faster keeps its speed.
        if (pushed) {
            speed = std::max(speed, pushSpeed);
        }
        if (speed <= 0.0f) {
            return false;  // at rest, or rolling back, before anything takes it on
        }
        position += speed * kStep;
    }
    return true;
}

bool rollsOnFromTheEnd(const TrackSimulation& simulation, const Train& train, const TrackSection& from, float end,
                       float speed) {
    if (train.gears.empty()) {
        return false;
    }
    // Gear offsets are relative to the middle, so this puts the last gear exactly at `end`: with
    // end 100 and an offset of -6 the middle is at 106.
    float middle = end - train.gears.back()->offset;
    if (simulation.closedCircuit != 0) {
        middle = simulation.wrapDistance(middle);
    }
    // The speed serves as pushSpeed, so it is both the starting speed and the least speed while a
    // gear is still over `from`.
    return rollsOnToADrive(simulation, train, middle, from, speed);
}

// Bisection, which needs `comesOn` to hold at every speed above the lowest one that works. `high`
// has passed the test at each stage, so the result is a speed that was tried and found enough.
// Twelve halvings narrow 30 m/s to 30 / 4096, about 0.007 m/s.
float lowestSpeedComingOn(const std::function<bool(float)>& comesOn) {
    constexpr float kFastest = 30.0f;
    if (!comesOn(kFastest)) {
        return 0.0f;
    }
    float low = 0.0f;
    float high = kFastest;
    for (int i = 0; i < 12; ++i) {
        const float middle = 0.5f * (low + high);
        (comesOn(middle) ? high : low) = middle;
    }
    return high;
}

bool pushedOnToADrive(const TrackSimulation& simulation, const Train& train, float position, float speed,
                      const std::function<bool(const TrackSection&)>& pushes, float push, float top) {
    if (simulation.builtFrom == nullptr || train.gears.empty()) {
        return false;
    }
    std::vector<int32_t> hints(train.gears.size(), -1);
    const int steps = static_cast<int>(kLongestRollOut / kStep);
    for (int step = 0; step < steps; ++step) {
        bool reached = false;
        // The callback reads `speed` by reference, but it is assigned only after the step returns,
        // so all gears of a step see the same speed. A section that pushes is never counted as the
        // one reached, even if it is a station.
        speed = speedAfterAStep(simulation, train, position, speed, hints, [&](size_t j, const TrackSection* section) {
            if (section != nullptr && pushes(*section)) {
                return speed < top ? push : 0.0f;
            }
            // Only the leading gear comes to what lies ahead: the tail of a train placed over
            // the platform's start may hang over tyres behind it, which take it nowhere.
            reached = reached || (j == 0 && section != nullptr && takesTrainsOn(*section));
            return 0.0f;
        });
        if (reached) {
            return true;
        }
        if (speed <= 0.0f) {
            return false;
        }
        position += speed * kStep;
    }
    return true;
}

float speedComingTo(const TrackSimulation& simulation, const Train& train, float position, float speed, float to,
                    const std::function<float(const TrackSection&, float, float)>& device, float* restsAt) {
    // `restsAt` is not written on this path, so a caller that reads it should set it beforehand.
    if (simulation.builtFrom == nullptr || train.gears.empty()) {
        return 0.0f;
    }
    std::vector<int32_t> hints(train.gears.size(), -1);
    // If nothing is left to travel the loop does not run, and the given speed and position come
    // back unchanged.
    float way = section_devices::distanceAhead(simulation, position, to);
    const int steps = static_cast<int>(kLongestRollOut / kStep);
    for (int step = 0; step < steps && way > 0.0f; ++step) {
        speed = speedAfterAStep(simulation, train, position, speed, hints, [&](size_t, const TrackSection* section) {
            // `position` keeps growing across the joint of a closed circuit; `device` and
            // `restsAt` get this unwrapped value.
            return section != nullptr ? device(*section, speed, position) : 0.0f;
        });
        if (speed <= 0.0f) {
            if (restsAt != nullptr) {
                *restsAt = position;
            }
            return 0.0f;
        }
        position += speed * kStep;
        way -= speed * kStep;
    }
    if (restsAt != nullptr) {
        *restsAt = position;
    }
    return speed;
}

bool staysAtRest(const TrackSimulation& simulation, const Train& train, float position,
                 const std::function<float(const TrackSection&)>& hold) {
    if (simulation.builtFrom == nullptr) {
        return true;
    }
    float pull = 0.0f;
    float held = 0.0f;
    float resistance = 0.0f;
    for (const Gear* gear : train.gears) {
        float slope = 0.0f;
        int32_t hint = -1;
        const TrackSection* section = sectionUnderPoint(simulation, position + gear->offset, slope, hint);
        pull += slope * -TrackSimulation::kGravity;
        held += section != nullptr ? hold(*section) : 0.0f;
        resistance += gear->rollingResistanceAt(0.0f);
    }
    // With a pull of 3, brakes of 2, a gearWeight of 0.25 and a resistance of 0.3, 0.75 is set
    // against 0.5 + 0.3 = 0.8 and the train stays. A train without gears compares 0 with 0 and
    // stays too.
    return pull * simulation.gearWeight <= held * simulation.gearWeight + resistance;
}
