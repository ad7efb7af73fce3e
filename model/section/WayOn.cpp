#include "model/section/WayOn.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "model/section/BrakeSection.h"
#include "model/section/LiftSection.h"
#include "model/section/Platform.h"
#include "model/section/SectionDevices.h"
#include "model/section/StationBrakeForecast.h"
#include "model/section/StationSection.h"
#include "model/section/TransportSection.h"
#include "model/simulation/Block.h"
#include "model/simulation/SectionStoppingSpeed.h"
#include "model/simulation/TrackSimulation.h"
#include "model/simulation/TrainRollOut.h"
#include "model/train/Gear.h"
#include "model/train/Train.h"

namespace {

// What acts on a gear on a section, given the train's speed and middle (m/s², TrainRollOut.h).
using Devices = std::function<float(const TrackSection&, float, float)>;

// Whether a train with its middle at `middle` is in a brake's zone: from its trigger point
// (measured at the first car where the brake says so) to its end. A brake acts only then, on
// the gears over it.
bool inBrakeZone(const TrackSimulation& simulation, const BrakeSection& brake, float middle) {
    const float from = brake.zoneStartOn(&simulation);
    return section_devices::isWithin(simulation,
                                     section_devices::wrapOnce(&simulation, middle + brake.triggerReachOn(&simulation)),
                                     from, section_devices::distanceAhead(simulation, from, brake.end));
}

// What the devices between the block ends do to a train rolling on: drive tyres bring it to
// their Speed, trim brakes down to their target while the train is in their zone.
float acceleratingBetween(const TrackSimulation& simulation, const TrackSection& section, float speed, float middle) {
    if (const auto* tyres = dynamic_cast<const TransportSection*>(&section)) {
        const float target = tyres->driveSpeed;
        return speed > target ? -tyres->driveDeceleration : speed < target ? tyres->driveAcceleration : 0.0f;
    }
    if (const auto* brake = dynamic_cast<const BrakeSection*>(&section)) {
        const bool braking = speed > brake->targetSpeed + brake->hysteresis && inBrakeZone(simulation, *brake, middle);
        return braking ? -brake->brakeDeceleration : 0.0f;
    }
    return 0.0f;
}

// Where a block end starts to stop a train, and whether it brings one coming there at a speed
// to rest while a gear is still on it, with the motion step's own arithmetic: a block brake
// from its zone; a platform, the block after it taken, braking from its start as hard as it
// can. Other block ends as stoppingSpeedOf has them.
struct Stopping {
    bool known = false;
    float from = 0.0f;
    float deceleration = 0.0f;
    float reckoned = -1.0f;  // the fastest stopped, where reckoned rather than forecast
};

Stopping stoppingOf(const TrackSimulation& simulation, const TrackSection& holder) {
    if (const auto* station = dynamic_cast<const StationSection*>(&holder)) {
        return {true, holder.start, station->mainBrakeDeceleration};
    }
    if (const auto* brake = dynamic_cast<const BrakeSection*>(&holder)) {
        return {true, brake->zoneStartOn(&simulation), brake->brakeDeceleration};
    }
    const StoppingSpeed stopping = stoppingSpeedOf(simulation, holder);
    return {stopping.known, section_devices::wrapOnce(&simulation, holder.end - stopping.brakingLength), 0.0f,
            stopping.speed};
}

// Where a platform that stops a train let go from `from` at `speed` brings its middle to rest,
// as it brings in an arrival (Platform::arrivalPlan): from its first gear coming on, its drive
// tyres bring it towards their target and the stop zone (the platform's second part) brakes it,
// so a fast arrival the zone stops stops late, near the platform's end or past it; only one too
// fast for the zone alone is braked from the start (Platform::slowsArrivalForTheZone).
float platformRest(const TrackSimulation& simulation, const Train& train, const StationSection& station,
                   const Stopping& stopping, float from, float speed, float comes, const Devices& devices) {
    const float dt = section_devices::stepLength(simulation);
    Platform::ArrivalPlan plan = station.platform.arrivalPlan(simulation, train);
    plan.approach.tyresBehindOn = true;
    const float frontOffset = train.gears.empty() ? 0.0f : train.gears.front()->offset;
    float seen = section_devices::wrapOnce(&simulation, station.start - frontOffset);
    float atSeen = 0.0f;
    if (section_devices::distanceAhead(simulation, from, seen) >
        section_devices::distanceAhead(simulation, from, station.start)) {
        seen = from;  // let go with its first gear on the platform already
        atSeen = speed;
    } else {
        atSeen = speedComingTo(simulation, train, from, speed, seen, devices);
    }
    const BrakeForecast inZone = forecastStationBraking(simulation, train, seen, atSeen, stopping.deceleration,
                                                        station.start, station.end, dt, &plan.approach);
    const bool brakedFromTheStart = atSeen > plan.zoneLimit && !stopsInside(inZone, atSeen, dt);
    if (atSeen > 0.0f && inZone.stops && !brakedFromTheStart) {
        return inZone.restPosition;
    }
    return forecastStationBraking(simulation, train, stopping.from, comes, stopping.deceleration, station.start,
                                  station.end, dt)
        .restPosition;
}

// How fast a train coming onto a lift whose block ahead is taken crests it; 0 where the lift
// holds it. The running chain brakes a faster train to its speed and carries it until the
// train's middle comes to the hold point; there the chain halts and brakes every gear on the
// lift. A train braked to rest so near the end that the cars past the crest outweigh those
// brakes is pulled over. `others` acts on the gears off the lift.
float speedCrestingAHeldLift(const TrackSimulation& simulation, const Train& train, const LiftSection& lift,
                             float from, float speed, const Devices& others) {
    const float hold = lift.holdPointOn(&simulation);
    if (section_devices::distanceAhead(simulation, from, hold) <
        section_devices::distanceAhead(simulation, from, lift.end)) {
        const float chain = lift.liftSpeed;
        const auto carried = [&](const TrackSection& section, float v, float middle) {
            if (&section == &lift) {
                return v > chain ? -lift.liftDeceleration : 0.0f;
            }
            return others(section, v, middle);
        };
        float restsAt = from;
        speed = speedComingTo(simulation, train, from, speed, hold, carried, &restsAt);
        if (speed <= 0.0f) {
            const float front = restsAt + 0.5f * simulation.trainLength;
            if (!section_devices::isWithin(simulation, front, lift.start,
                                           section_devices::distanceAhead(simulation, lift.start, lift.end))) {
                return 0.0f;  // at rest short of the lift
            }
        }
        speed = std::max(speed, chain);
        from = restsAt;
    }
    const auto halted = [&](const TrackSection& section, float v, float middle) {
        return &section == &lift ? -lift.liftDeceleration : others(section, v, middle);
    };
    float restsAt = from;
    const float crests = speedComingTo(simulation, train, from, speed, lift.end, halted, &restsAt);
    if (crests > 0.0f) {
        return crests;
    }
    // The hold ends as the train's middle passes the lift's end, and the chain runs on again: a
    // train that the cars past the crest pull on goes over at the chain's speed. So does one that
    // comes to rest with its front over the crest within the forecast's reach of the end: nearly
    // balanced there, it creeps on in the ride where the forecast has it stop.
    constexpr float kCrestReach = 2.0f;  // metres
    const auto brakes = [&](const TrackSection& section) {
        return &section == &lift ? lift.liftDeceleration : 0.0f;
    };
    const bool frontOverCrest =
        section_devices::distancePast(simulation, restsAt + 0.5f * simulation.trainLength, lift.end) > 0.0f;
    const bool nearlyOver =
        frontOverCrest && section_devices::distanceAhead(simulation, restsAt, lift.end) <= kCrestReach;
    const bool held = !nearlyOver && staysAtRest(simulation, train, restsAt, brakes);
    return held ? 0.0f : lift.liftSpeed;
}

// Where a brake first reads a train in its zone: the train's middle then.
float readsTrainsFrom(const TrackSimulation& simulation, const BrakeSection& brake) {
    return section_devices::wrapOnce(&simulation, brake.zoneStartOn(&simulation) - brake.triggerReachOn(&simulation));
}

// Where the back of a train held in `block` stands at the earliest: a platform's from the
// start of its stop zone, a block brake's from where it first reads the train in its zone, a
// lift's from where it holds a train near its top.
float heldBackIn(const TrackSimulation& simulation, const Block& block) {
    float middle = block.start;
    // A platform too short to end a block of its own (shorter than a train) stops trains inside
    // the block that the section after it ends: they stand from its stop zone on.
    if (block.section != nullptr) {
        const float span = section_devices::distanceAhead(simulation, block.start, block.section->start);
        for (int i = 0; i < simulation.getSectionCount(); ++i) {
            const auto* inside = dynamic_cast<const StationSection*>(simulation.getSection(i));
            if (inside != nullptr && inside != block.section &&
                section_devices::isWithin(simulation, inside->start, block.start, span)) {
                return section_devices::wrapOnce(&simulation,
                                                 inside->stopZoneStartOn(&simulation) - 0.5f * simulation.trainLength);
            }
        }
    }
    if (const auto* station = dynamic_cast<const StationSection*>(block.section)) {
        middle = station->stopZoneStartOn(&simulation);
    } else if (const auto* brake = dynamic_cast<const BrakeSection*>(block.section)) {
        middle = readsTrainsFrom(simulation, *brake);
    } else if (const auto* lift = dynamic_cast<const LiftSection*>(block.section)) {
        middle = lift->holdPointOn(&simulation);
    } else {
        return block.start;
    }
    return section_devices::wrapOnce(&simulation, middle - 0.5f * simulation.trainLength);
}

// Whether a block brake holding a train let go from `from` at `speed` for the taken block after
// it brings the train's front to rest over a train held there (within `margin` of its back),
// and further on than it holds a train that came in slowly (at rest where the brake first reads
// it in its zone, the room a platform after it leaves): braking from its trigger point, the
// brake stops a fast train far past it.
bool brakeStopsOverTheNext(const TrackSimulation& simulation, const Train& train, const BrakeSection& brake,
                           const Block& next, float from, float speed, float margin, const Devices& devices) {
    float reads = readsTrainsFrom(simulation, brake);
    float atReads = speed;
    if (section_devices::distanceAhead(simulation, from, reads) >
        section_devices::distanceAhead(simulation, from, brake.end)) {
        reads = from;  // let go inside the zone already
    } else {
        atReads = speedComingTo(simulation, train, from, speed, reads, devices);
    }
    const BrakeForecast rest = forecastStationBraking(simulation, train, reads, atReads, brake.brakeDeceleration,
                                                      brake.start, brake.end, section_devices::stepLength(simulation));
    const float front = rest.restPosition + 0.5f * simulation.trainLength;
    const float heldFront = reads + 0.5f * simulation.trainLength;
    return section_devices::distancePast(simulation, front, heldFront) > margin &&
           section_devices::distancePast(simulation, front, heldBackIn(simulation, next)) > -margin;
}

bool stops(const TrackSimulation& simulation, const Train& train, const TrackSection& holder,
           const Stopping& stopping, float speed) {
    if (stopping.reckoned >= 0.0f) {
        return speed <= stopping.reckoned;
    }
    return forecastStationBraking(simulation, train, stopping.from, speed, stopping.deceleration, holder.start,
                                  holder.end, section_devices::stepLength(simulation))
        .stops;
}

} // namespace

WayOn wayOnFrom(const TrackSimulation& simulation, const Train& train, const Block& own, const Release& release) {
    WayOn way;
    float from = release.position;
    float speed = release.speed;
    bool first = true;
    for (const Block* block = own.next; block != nullptr && block != &own; block = block->next) {
        way.blocks.push_back(block);
        if (block->section == nullptr) {
            break;
        }
        const TrackSection& holder = *block->section;
        const auto* lift = dynamic_cast<const LiftSection*>(&holder);
        const auto devices = [&](const TrackSection& section, float v, float middle) {
            if (&section == release.section) {
                if (!first) {
                    return 0.0f;
                }
                if (release.pushAt) {
                    return release.pushAt(v, middle);
                }
                return v < release.top ? release.push : 0.0f;
            }
            return &section == &holder ? 0.0f : acceleratingBetween(simulation, section, v, middle);
        };
        if (lift != nullptr) {
            // It holds a train that comes to rest on it; one that crests it runs on.
            const float crests = speedCrestingAHeldLift(simulation, train, *lift, from, speed, devices);
            if (crests <= 0.0f) {
                break;
            }
            if (way.runThrough == nullptr) {
                way.runThrough = &holder;
                way.runThroughSpeed = crests;
            }
            first = false;
            from = holder.end;
            speed = crests;
            continue;
        }
        const Stopping stopping = stoppingOf(simulation, holder);
        const float comes = speedComingTo(simulation, train, from, speed, stopping.from, devices);
        if (!stopping.known || stops(simulation, train, holder, stopping, comes)) {
            // A platform that stops a train (late, for a fast arrival, or a train longer than
            // the platform) with its front over the block after it meets a train held there
            // whose tail stands within that overhang. A front stopped at the platform's end,
            // give or take a step's travel, is not over it.
            // A block brake holding a train for the taken block after it does so too where it
            // stops a fast train further on than one that came in slowly.
            constexpr float kOverhangMargin = 1.0f;  // metres
            const auto* platform = dynamic_cast<const StationSection*>(&holder);
            const auto* brake = dynamic_cast<const BrakeSection*>(&holder);
            bool overhangs = false;
            if (stopping.known && block->next != nullptr && block->next != &own) {
                if (platform != nullptr) {
                    const float front =
                        platformRest(simulation, train, *platform, stopping, from, speed, comes, devices) +
                        0.5f * simulation.trainLength;
                    overhangs = section_devices::distancePast(simulation, front, holder.end) > kOverhangMargin;
                } else if (brake != nullptr) {
                    overhangs = brakeStopsOverTheNext(simulation, train, *brake, *block->next, from, speed,
                                                      kOverhangMargin, devices);
                }
            }
            if (overhangs) {
                way.blocks.push_back(block->next);
                if (way.runThrough == nullptr) {
                    way.runThrough = &holder;
                    way.runThroughSpeed = comes;
                    way.overhangs = true;
                }
            }
            break;
        }
        if (way.runThrough == nullptr) {
            way.runThrough = &holder;
            way.runThroughSpeed = comes;
        }
        // A brake takes off what it stops over its zone; a platform it runs through brakes only
        // a train it can stop.
        first = false;
        const StoppingSpeed braked = stoppingSpeedOf(simulation, holder);
        const bool brakes = holder.getKind() == kSectionBrake && braked.speed < comes;
        from = brakes ? holder.end : stopping.from;
        speed = brakes ? std::sqrt(comes * comes - braked.speed * braked.speed) : comes;
    }
    return way;
}

Release releaseOf(const TrackSimulation& simulation, const Block& own, float stopFraction) {
    const TrackSection* section = own.section;
    if (section == nullptr) {
        return {};
    }
    const float span = section_devices::distanceAhead(simulation, section->start, section->end);
    if (const auto* station = dynamic_cast<const StationSection*>(section)) {
        if (station->shuttle != 0) {
            return {};
        }
        return {section, section_devices::wrapOnce(&simulation, section->start + stopFraction * span), 0.0f,
                station->platform.usualPush(), station->platform.usualTopSpeed(), {}};
    }
    if (const auto* lift = dynamic_cast<const LiftSection*>(section)) {
        return {section, section->end, lift->liftSpeed, 0.0f, 0.0f, {}};
    }
    if (const auto* brake = dynamic_cast<const BrakeSection*>(section)) {
        bool hasDrive = false, launch = false;
        int32_t kind = 0;
        float driveSpeed = 0.0f, acceleration = 0.0f, deceleration = 0.0f, launchAcceleration = 0.0f;
        brake->getTransportDrive(hasDrive, kind, driveSpeed, acceleration, deceleration, launch, launchAcceleration);
        if (hasDrive && launch) {
            return {section, brake->zoneStartOn(&simulation), 0.0f, launchAcceleration, Platform::kLaunchTopSpeed, {}};
        }
        const float released = std::max(brake->targetSpeed + brake->hysteresis, hasDrive ? driveSpeed : 0.0f);
        return {section, section->end, released, 0.0f, 0.0f, {}};
    }
    return {};
}
