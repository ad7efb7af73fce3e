/*
 * Works out the highest speed from which a block section can bring a train to rest. The section's
 * kind decides its deceleration and the length of the braking stretch at its end; one shared
 * helper then adds gravity's part from the track heights at both ends of that stretch and turns
 * the sum into a speed.
 */
#include "model/simulation/SectionStoppingSpeed.h"

#include <algorithm>
#include <cmath>

#include "model/document/TrackDocument.h"
#include "model/section/BrakeSection.h"
#include "model/section/LiftSection.h"
#include "model/section/SectionDevices.h"
#include "model/section/StationSection.h"
#include "model/simulation/TrackSimulation.h"
#include "model/track/TrackSegment.h"

namespace {

// Height comes from the spline the simulation was built from; without one, or where it has no
// frame at that distance, it is 0.
float heightAt(const TrackSimulation& simulation, float distance) {
    vx3d::Vector3 position;
    return simulation.builtFrom != nullptr &&
                   simulation.builtFrom->spline().getFrameAtDistance(distance, nullptr, &position)
               ? position.y
               : 0.0f;
}

// The stretch [end - brakingLength, end] stopping at deceleration, gravity helping on a climb.
StoppingSpeed reckon(const TrackSimulation& simulation, const TrackSection& section, float deceleration,
                     float brakingLength) {
    StoppingSpeed result;
    result.known = true;
    result.brakingLength = std::max(brakingLength, 0.0f);
    // The stretch is measured back from the section's end, which can lead past the track's start,
    // hence the wrap.
    const float from = section_devices::wrapOnce(&simulation, section.end - result.brakingLength);
    const float climb = heightAt(simulation, section.end) - heightAt(simulation, from);
    const float product = 2.0f * (std::max(deceleration, 0.0f) * result.brakingLength +
                                  TrackSimulation::kGravity * climb);
    // On a drop steep enough to outweigh the brakes the product is negative, and the speed is 0
    // rather than a root of it. On the level, 5 m/s² over 10 m gives 100, so 10 m/s.
    result.speed = std::isfinite(product) && product > 0.0f ? std::sqrt(product) : 0.0f;
    return result;
}

} // namespace

StoppingSpeed stoppingSpeedOf(const TrackSimulation& simulation, const TrackSection& section) {
    if (section.getKind() == kSectionBrake && section.isBlockSection()) {
        const auto& brake = static_cast<const BrakeSection&>(section);
        float target, deceleration, window, trigger;
        bool atFirstCar;
        brake.getBrakeParameters(target, deceleration, window, trigger, atFirstCar);
        // What lies behind the trigger point is left for braking: 40 m with a trigger of 0.25
        // leaves 30 m.
        return reckon(simulation, section, deceleration,
                      section.length - section.length * trigger);
    }
    if (section.getKind() == kSectionStation) {
        const auto& station = static_cast<const StationSection&>(section);
        float deceleration, preSpeed, preDeceleration, preHysteresis;
        bool preBrake;
        station.getDispatchParameters(deceleration, preBrake, preSpeed, preDeceleration, preHysteresis);
        float stopFraction = 0.48f;
        float preFraction = 0.333f;
        section_devices::zoneFractions(&simulation, stopFraction, preFraction);
        // A 50 m platform with a stop fraction of 0.48 brakes over its last 26 m.
        return reckon(simulation, section, deceleration, section.length * (1.0f - stopFraction));
    }
    if (section.getKind() == kSectionLift) {
        const auto& lift = static_cast<const LiftSection&>(section);
        int32_t kind;
        float speed, acceleration, deceleration;
        bool atEnd;
        lift.getLiftParameters(kind, speed, acceleration, deceleration, atEnd);
        // Trains of 20 m need 31 m, but a lift of 40 m gives only its half, 20 m.
        const float hold = std::min(1.5f * simulation.trainLength + 1.0f, 0.5f * section.length);
        return reckon(simulation, section, deceleration, hold);
    }
    return {};
}
