/*
 * Steps a train's motion forward in time on local copies of its position and speed, to find out
 * whether and where a station's brakes bring it to rest. forecastStationBraking does the stepping
 * and sums the forces over the gears at each step; pushBehind adds what drive tyres behind the
 * station give. stopsInside judges such a result with a margin, stopsIfBrakedFrom joins the two
 * for the train's present speed, and highestSpeedStoppedInZone repeats the forecast at trial
 * speeds to close in on a limit.
 */
#include "model/section/StationBrakeForecast.h"

#include <cmath>
#include <vector>

#include "engine/math/Matrix4.h"
#include "model/device/TransportDevice.h"
#include "model/document/TrackDocument.h"
#include "model/section/SectionDevices.h"
#include "model/section/TransportSection.h"
#include "model/track/TrackSegment.h"
#include "model/simulation/SpeedLosses.h"
#include "model/simulation/TrackSimulation.h"
#include "model/train/Gear.h"
#include "model/train/Train.h"

using section_devices::distanceAhead;

namespace {

// The document of the ride, or before the ride starts (the track check asks ahead) the one the
// sections were built from.
const TrackDocument* rideDocument(const TrackSimulation& simulation) {
    // Still null when neither document is set, so the callers test the result before using it.
    return simulation.document != nullptr ? simulation.document : simulation.builtFrom;
}

constexpr float kAtRest = 0.01f;        // the station's own test for a stopped train
constexpr float kLongestForecast = 120.0f;  // seconds: a train still rolling then is not stopped

// The push of drive tyres under a gear that has not reached the station yet, as the tyres'
// section gives it while a train is on them (running now, or `on`).
void pushBehind(const TrackSimulation& simulation, int32_t segmentIndex, float speed, bool on, float& gravity,
                float& device) {
    const TrackDocument* document = rideDocument(simulation);
    if (document == nullptr || segmentIndex < 0 || segmentIndex >= document->spline().getSegmentCount()) {
        return;
    }
    const auto* tyres =
        dynamic_cast<const TransportSection*>(document->spline().getSegment(segmentIndex)->getSimulationSection());
    if (tyres == nullptr || tyres->drive == nullptr || !(on || tyres->drive->isActive())) {
        return;
    }
    // Speeding up is summed with gravity and slowing with the braking devices, because the step
    // applies the first as a gain and the second as a loss. At exactly driveSpeed the tyres add
    // nothing.
    if (speed < tyres->driveSpeed) {
        gravity += tyres->driveAcceleration;
    } else if (speed > tyres->driveSpeed) {
        device += tyres->driveDeceleration;
    }
}

} // namespace

BrakeForecast forecastStationBraking(const TrackSimulation& simulation, const Train& train, float position,
                                     float speed, float brakeDeceleration, float from, float to, float dt,
                                     const ZoneApproach* approach) {
    BrakeForecast forecast;
    const TrackDocument* document = rideDocument(simulation);
    const int gearCount = train.getGearCount();
    // Without a track, gears or a positive step there is nothing to step through, so the train
    // counts as resting where it is and rearInside keeps its 0. The negated comparison also
    // catches a dt that is not a number.
    if (document == nullptr || gearCount == 0 || !(dt > 0.0f)) {
        forecast.stops = true;
        forecast.restPosition = position;
        return forecast;
    }
    const float stationLength = distanceAhead(simulation, from, to);
    // Kept per thread so repeated forecasts reuse the storage. The loop below refills every entry,
    // so no hint carries over from another train.
    thread_local std::vector<int32_t> segmentHints;
    segmentHints.resize(static_cast<size_t>(gearCount));
    for (int j = 0; j < gearCount; ++j) {
        segmentHints[static_cast<size_t>(j)] = train.getGear(j)->segmentIndex;
    }
    const float weight = simulation.gearWeight;
    const int steps = static_cast<int>(kLongestForecast / dt);
    vx3d::Matrix4 frame;
    // Without an approach the distance to the zone starts at 0, so the brakes act from the first
    // step.
    float toZone = approach != nullptr ? distanceAhead(simulation, position, approach->zoneFrom) : 0.0f;
    for (int step = 0; step <= steps; ++step) {
        const bool braking = toZone <= 0.0f;
        float gravity = 0.0f;
        float device = 0.0f;
        float friction = 0.0f;
        // Below zero means that no gear has been found inside the station in this step.
        float rearInside = -1.0f;
        for (int j = 0; j < gearCount; ++j) {
            const Gear& gear = *train.getGear(j);
            float s = position + gear.offset;
            if (simulation.closedCircuit != 0) {
                s = simulation.wrapDistance(s);
            } else if (!(s >= 0.0f && s < simulation.trackLength)) {
                continue;  // past an open track's end: the ride fails there anyway
            }
            float slope = 0.0f;
            float fraction = 0.0f;
            document->spline().getFrameNearSegment(s, frame, slope, segmentHints[static_cast<size_t>(j)], fraction);
            gravity += slope * -TrackSimulation::kGravity;
            friction += gear.rollingResistanceAt(speed);
            const float into = distanceAhead(simulation, from, s);
            if (into >= 0.0f && into <= stationLength) {
                if (braking) {
                    device += brakeDeceleration;
                } else if (approach->drive && speed < approach->driveSpeed) {
                    gravity += approach->driveAcceleration;
                } else if (approach->drive && speed > approach->driveSpeed) {
                    device += approach->driveDeceleration;
                }
                // Keeps the largest distance to the station's end, which belongs to the rearmost
                // gear inside. In a 30 m station, gears 10 m and 25 m in leave 20 m and 5 m, so
                // rearInside is 20.
                if (rearInside < 0.0f || stationLength - into > rearInside) {
                    rearInside = stationLength - into;
                }
            } else if (distanceAhead(simulation, s, from) <= train.length) {
                // Drive tyres behind the station keep pushing the cars still on them.
                pushBehind(simulation, segmentHints[static_cast<size_t>(j)], speed,
                           approach != nullptr && approach->tyresBehindOn, gravity, device);
            }
        }
        forecast.restPosition = position;
        forecast.rearInside = rearInside;
        if (rearInside < 0.0f) {
            return forecast;  // every gear has left the station: it was not stopped
        }
        // Tested after the check for an empty station, so a train that comes to rest wholly beyond
        // it does not count as stopped. A speed below zero also ends the forecast here.
        if (speed < kAtRest) {
            forecast.stops = true;
            return forecast;
        }
        const float gain = gravity * weight;
        // Only the accelerations are scaled by the gear weight; rolling resistance is added as it
        // stands.
        const float loss = device * weight + friction;
        speed = applySpeedLosses(speed + gain * dt, loss * dt);
        // The position moves with the speed just worked out, not with the one the step began with.
        position += speed * dt;
        toZone -= speed * dt;
        if (simulation.closedCircuit != 0) {
            position = simulation.wrapDistance(position);
        }
    }
    // The steps ran out with the train still rolling in the station, so stops is still false.
    return forecast;
}

bool stopsIfBrakedFrom(const TrackSimulation& simulation, const Train& train, float position,
                       float brakeDeceleration, float from, float to, float dt) {
    const BrakeForecast forecast =
        forecastStationBraking(simulation, train, position, train.speed, brakeDeceleration, from, to, dt);
    return stopsInside(forecast, train.speed, dt);
}

bool stopsInside(const BrakeForecast& forecast, float speed, float dt) {
    constexpr float kStopMargin = 0.25f;
    // At 5 m/s and a step of 0.04 s the last gear must stand at least 0.25 + 0.4 = 0.65 m inside
    // the end.
    return forecast.stops && forecast.rearInside >= kStopMargin + 2.0f * std::fabs(speed) * dt;
}

float highestSpeedStoppedInZone(const TrackSimulation& simulation, const Train& train, float brakeDeceleration,
                                float stationFrom, float zoneFrom, float to, StopAsked asked) {
    constexpr float kStep = 0.04f;
    const float zoneLength = distanceAhead(simulation, zoneFrom, to);
    auto stopsInZone = [&](float speed) {
        if (asked == StopAsked::kInside) {
            // As the station asks it: the train is first seen in the zone up to a step past its
            // start, and brakes closed then act from the step after.
            const float seen = zoneFrom + 2.0f * speed * kStep;
            return stopsInside(
                forecastStationBraking(simulation, train, seen, speed, brakeDeceleration, stationFrom, to, kStep),
                speed, kStep);
        }
        const BrakeForecast forecast =
            forecastStationBraking(simulation, train, zoneFrom, speed, brakeDeceleration, stationFrom, to, kStep);
        const float asLong = asked == StopAsked::kMiddleInFirstHalf ? 0.5f * zoneLength : zoneLength;
        return forecast.stops && distanceAhead(simulation, zoneFrom, forecast.restPosition) <= asLong;
    };
    float low = 0.0f;
    float high = 60.0f;
    // Speeds above 60 are not tried; a train stopped from there gets that limit as its answer.
    if (stopsInZone(high)) {
        return high;
    }
    // Halves the range between a speed that stops and one that does not, taking it that a faster
    // train is harder to stop. Sixteen halvings narrow 60 to under 0.001.
    for (int i = 0; i < 16; ++i) {
        const float middle = 0.5f * (low + high);
        (stopsInZone(middle) ? low : high) = middle;
    }
    // The lower bound is the highest trial speed that did stop, or 0 when none did.
    return low;
}
