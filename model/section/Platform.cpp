#include "model/section/Platform.h"

#include <algorithm>
#include <cmath>

#include "model/device/TransportDevice.h"
#include "model/document/TrackDocument.h"
#include "model/section/SectionDevices.h"
#include "model/section/StationBrakeForecast.h"
#include "model/section/StationSection.h"
#include "model/section/WayOn.h"
#include "model/simulation/Block.h"
#include "model/simulation/TrackSimulation.h"
#include "model/simulation/TrainRollOut.h"
#include "model/train/Gear.h"
#include "model/train/Train.h"

using section_devices::distancePast;

void Platform::attach(const TrackSimulation& ride) {
    const StationSection& owner = *station;
    simulation = &ride;
    start = owner.start;
    end = owner.end;
    inHand = nullptr;
    rearWait = {};
    earlyBrake = {};
    earlyBrakedTrain = nullptr;
    dispatched = {};
    wayOn = {};
    arrivalSpeedLimit = owner.driveSpeed;
    roomyArrivalSpeed = owner.driveSpeed;
    if (ride.document == nullptr || ride.document->trains().getTrainCount() == 0) {
        return;
    }
    const ZoneLimits limits = zoneLimitsOn(ride, *ride.document->trains().getTrain(0));
    arrivalSpeedLimit = severalTrains() ? limits.roomy : limits.limit;
    roomyArrivalSpeed = limits.roomy;
}

Platform::ZoneLimits Platform::zoneLimitsOn(const TrackSimulation& ride, const Train& train) const {
    const StationSection& owner = *station;
    const float deceleration = owner.mainBrakeDeceleration;
    const float from = owner.start;
    const float to = owner.end;
    const float zoneFrom = owner.stopZoneStartOn(&ride);
    ZoneLimits limits;
    limits.limit = std::min(
        highestSpeedStoppedInZone(ride, train, deceleration, from, zoneFrom, to, StopAsked::kMiddleInZone),
        highestSpeedStoppedInZone(ride, train, deceleration, from, zoneFrom, to, StopAsked::kInside));
    // A train stopped at the platform's very end leaves at a crawl. Where the next block may be
    // taken every arrival must stop: arrivals come in slow enough to stop in the zone's first
    // half, where the zone has room for that at all.
    const float roomy =
        highestSpeedStoppedInZone(ride, train, deceleration, from, zoneFrom, to, StopAsked::kMiddleInFirstHalf);
    limits.roomy = roomy > kSlowestStoppable ? std::min(limits.limit, roomy) : limits.limit;
    return limits;
}

Platform::ArrivalPlan Platform::arrivalPlan(const TrackSimulation& ride, const Train& train) const {
    const StationSection& owner = *station;
    const float limit = simulation == &ride ? arrivalSpeedLimit : zoneLimitsOn(ride, train).roomy;
    const float target = arrivalDriveSpeedUnder(limit, section_devices::stepLength(ride));
    return {{owner.stopZoneStartOn(&ride), owner.drive != nullptr, target, owner.driveAcceleration,
             owner.driveDeceleration},
            limit};
}

void Platform::detach() {
    // The trains may be rebuilt before the next attach: nothing points at them meanwhile.
    inHand = nullptr;
    earlyBrakedTrain = nullptr;
    earlyBrake = {};
    rearWait = {};
    dispatched = {};
    wayOn = {};
    simulation = nullptr;
}

bool Platform::severalTrains() const { return simulation != nullptr && simulation->trainCount >= 2; }

float Platform::stepLength() const { return section_devices::stepLength(*simulation); }

// Extent.

float Platform::length() const {
    return simulation->closedCircuit != 0 ? simulation->wrapDistance(end - start) : end - start;
}

bool Platform::hasGearOn(const Train& train, const Gear& gear) const {
    return section_devices::isWithin(*simulation, train.position + gear.offset, start, length());
}

int Platform::gearsOn(const Train& train) const { return gearsOnAt(train, train.position); }

int Platform::gearsOnAt(const Train& train, float middle) const {
    return static_cast<int>(std::count_if(train.gears.begin(), train.gears.end(), [&](const Gear* gear) {
        return section_devices::isWithin(*simulation, middle + gear->offset, start, length());
    }));
}

bool Platform::stillOn(const Train& train) const {
    return std::any_of(train.gears.begin(), train.gears.end(),
                       [&](const Gear* gear) { return hasGearOn(train, *gear); });
}

bool Platform::hasOtherTrainInHand(const Train& train) const {
    if (inHand == nullptr || inHand == &train || station->state == StationSection::kIdle || simulation == nullptr) {
        return false;
    }
    return stillOn(*inHand);
}

float Platform::pastEnd(const Train& train, const Gear& gear) const {
    return distancePast(*simulation, train.position + gear.offset, end);
}

// Arrivals.

float Platform::safeArrivalSpeed() const {
    // A step's push below the limit: the tyres overshoot their target by up to a step, and a
    // train pushed to the limit itself would then run through.
    const float overshoot = station->driveAcceleration * stepLength();
    return arrivalSpeedLimit - overshoot;
}

float Platform::arrivalDriveSpeed() const { return arrivalDriveSpeedUnder(arrivalSpeedLimit, stepLength()); }

float Platform::arrivalDriveSpeedUnder(float limit, float step) const {
    // A step's push below the limit (safeArrivalSpeed).
    return std::min(station->driveSpeed, limit - station->driveAcceleration * step);
}

bool Platform::canStop(const Train& train) const {
    // Brakes closed now act from the next step on: the gears this step has moved already were
    // not braked.
    return stopsIfBrakedFrom(train, train.position + train.speed * stepLength());
}

bool Platform::haltsBeforeLeaving(const Train& train) const {
    const float dt = stepLength();
    return forecastStationBraking(*simulation, train, train.position + train.speed * dt, train.speed,
                                  station->mainBrakeDeceleration, start, end, dt)
        .stops;
}

bool Platform::stopsIfBrakedFrom(const Train& train, float position) const {
    return ::stopsIfBrakedFrom(*simulation, train, position, station->mainBrakeDeceleration, start, end, stepLength());
}

bool Platform::aZoneAloneStops(const Train& train) const {
    // The stop zone as the ride would bring the train into it: the drive tyres slowing it on the
    // way, the brakes closing in it.
    if (distancePast(*simulation, train.position, station->stopZoneTo) >= 0.0f) {
        return false;
    }
    const float dt = stepLength();
    const ZoneApproach approach{station->stopZoneFrom, station->drive != nullptr, arrivalDriveSpeed(),
                                station->driveAcceleration, station->driveDeceleration};
    const bool inZone = distancePast(*simulation, train.position, station->stopZoneFrom) >= 0.0f;
    const BrakeForecast forecast =
        forecastStationBraking(*simulation, train, train.position + train.speed * dt, train.speed,
                               station->mainBrakeDeceleration, start, end, dt, inZone ? nullptr : &approach);
    return stopsInside(forecast, train.speed, dt);
}

bool Platform::waitsForRearInside(const Train& train) {
    // With several trains a train stopped with its tail still behind the platform holds the
    // block behind too: the train coming up there waits for it, and it for that one's block.
    // Where braking from the moment the tail is in still stops it, the brakes wait till then.
    if (!severalTrains() || station->brakesEngaged() || train.gears.empty() || train.speed <= 0.0f) {
        return false;
    }
    if (rearWait.time == simulation->time && rearWait.train == &train) {
        return rearWait.answer;
    }
    // A train longer than the platform never has its tail in while its middle is in the stop
    // zone: waiting for that would let it run through unbraked. Nor does one whose tail comes in
    // as its middle reaches the zone's end: the step that brings the tail in carries the middle
    // out, up to a step's travel past where the tail came in.
    const float tailOut = -distancePast(*simulation, train.position + train.gears.back()->offset, start);
    const float tailIn = train.position + tailOut;
    const float middleThen = tailIn + train.speed * stepLength();
    rearWait = {simulation->time, &train,
                tailOut > 0.0f && distancePast(*simulation, middleThen, station->stopZoneTo) < 0.0f &&
                    stopsIfBrakedFrom(train, tailIn)};
    return rearWait.answer;
}

bool Platform::slowsArrivalForTheZone(const Train& train, float speed) {
    // An arrival too fast for the zone alone is braked from the platform's start where the whole
    // platform, braking from here, can stop it at all: otherwise it runs through, lap after lap
    // with its riders never getting off, or into the train ahead where the next block is taken.
    // Once begun, down to a speed the zone stops in its first half: stopped at the platform's
    // very end the train would leave at a crawl. Trains the zone alone stops are never touched.
    if (station->shuttle != 0 || train.speed <= 0.0f) {
        return false;
    }
    if (earlyBrakedTrain == &train) {
        return speed > roomyArrivalSpeed;
    }
    if (speed <= arrivalSpeedLimit) {
        return false;
    }
    if (earlyBrake.time != simulation->time || earlyBrake.train != &train) {
        // Before a taken block any stop is better than running on into it: one with only the
        // last cars left on the platform too.
        earlyBrake = {simulation->time, &train,
                      !aZoneAloneStops(train) &&
                          (canStop(train) || (runThroughTaken(train) && haltsBeforeLeaving(train)))};
    }
    if (earlyBrake.answer) {
        earlyBrakedTrain = &train;
    }
    return earlyBrake.answer;
}

const Block* Platform::block() const { return station->block; }

bool Platform::aheadTaken(uint32_t ownBit) const {
    return block() != nullptr && block()->isNextOccupiedByOther(ownBit);
}

bool Platform::wayOnTaken() const {
    if (block() == nullptr) {
        return false;
    }
    const uint32_t ownBit = inHand != nullptr ? inHand->blockBit : 0u;
    if (inHand == nullptr || inHand->gears.empty() || simulation == nullptr) {
        return block()->isNextOccupiedByOther(ownBit);
    }
    reckonWayOnWhereMoved(*inHand);
    return takenOnTheWay(wayOn.blocks, ownBit);
}

bool Platform::takenOnTheWay(const std::vector<const Block*>& way, uint32_t ownBit) const {
    // Each block of the way as the block before it lets a train on (a block that cannot move on
    // a train it holds asks its own way on free too).
    const Block* before = block();
    for (const Block* next : way) {
        if (before->isNextOccupiedByOther(ownBit)) {
            return true;
        }
        before = next;
    }
    return false;
}

bool Platform::runThroughTaken(const Train& train) const {
    if (block() == nullptr || simulation == nullptr || train.gears.empty()) {
        return aheadTaken(train.blockBit);
    }
    const ::WayOn way = wayOnFrom(*simulation, train, *block(), {station, train.position, train.speed, 0.0f, 0.0f, {}});
    return takenOnTheWay(way.blocks, train.blockBit);
}

void Platform::reckonWayOnWhereMoved(const Train& train) const {
    if (wayOn.train != &train || wayOn.position != train.position) {
        reckonWayOn(train);
    }
}

void Platform::reckonWayOn(const Train& train) const {
    LetGo letGo = wayOnLetGoFrom(train, train.position, train.speed);
    wayOn = {&train, train.position, std::move(letGo.way.blocks), letGo.onlyToNeed};
}

Platform::LetGo Platform::wayOnLetGoFrom(const Train& train, float middle, float speed, float times) const {
    // Rolled out pushed as the departure would push it, decided now: a train stopped with its
    // middle past the end is pushed as a whole while a gear is on the platform, and one that
    // needs more than the usual push is driven up to what it needs.
    // With several trains, where the drive seeing it on to the Speed at up to the launch's push
    // takes it through a block end the drive as set would not (over the lift after the platform,
    // into the train beyond), it gets more than its setting only up to the speed it needs.
    Departure departure = departureAt(train, middle, speed, times);
    const bool launch = station->launchEnabled != 0;
    const auto wayPushed = [&](const Departure& as) {
        Release release{station, middle, 0.0f, usualPush(times), usualTopSpeed(times), {}};
        release.pushAt = [&](float v, float at) {
            return station->drive != nullptr ? departurePushAt(as, train, v, at, launch, times) : 0.0f;
        };
        return wayOnFrom(*simulation, train, *block(), release);
    };
    LetGo letGo{wayPushed(departure), false};
    if (severalTrains() && !launch && departure.needsPush) {
        departure.onlyToNeed = true;
        ::WayOn shorter = wayPushed(departure);
        if (shorter.blocks.size() < letGo.way.blocks.size()) {
            letGo = {std::move(shorter), true};
        }
    }
    return letGo;
}

Platform::RaisedDrive Platform::raisedDriveFrom(const Train& train, float middle) const {
    const Departure departure = departureAt(train, middle, 0.0f, 1.0f);
    if (station->launchEnabled != 0 || station->drive == nullptr || !departure.needsPush) {
        return {};
    }
    const float target = std::min(driveTargetFor(true, kDepartureMargin * departure.floor, 1.0f), kLaunchTopSpeed);
    const RaisedDrive raised{target,
                             departureAcceleration(train, departure, station->driveAcceleration, target, 0.0f, middle)};
    const bool raisesSpeed = raised.speed > station->driveSpeed;
    const bool raisesPush = raised.push > station->driveAcceleration;
    return raisesSpeed || raisesPush ? raised : RaisedDrive{};
}

// Departures.

void Platform::decideDeparture(const Train* train) {
    dispatched = departureOf(train);
    if (train != nullptr && severalTrains() && dispatched.needsPush && block() != nullptr && !train->gears.empty()) {
        reckonWayOnWhereMoved(*train);
        dispatched.onlyToNeed = wayOn.onlyToNeed;
    }
}

Platform::Departure Platform::departureOf(const Train* train) const {
    if (train == nullptr) {
        return {};
    }
    return departureAt(*train, train->position, train->speed, 1.0f);
}

Platform::Departure Platform::departureAt(const Train& train, float middle, float speed, float times) const {
    Departure departure;
    departure.train = &train;
    if (simulation == nullptr || train.gears.empty()) {
        return departure;
    }
    // A train the brakes stopped with its middle past the platform (longer than the platform, or
    // in too fast for it) is pushed off as a whole: the push on the few cars still on the
    // platform alone would send it off at a crawl, to stand on the track beyond.
    const bool whole = distancePast(*simulation, middle, end) >= 0.0f;
    departure.wholeTrain = whole;
    departure.strongest = strongestPushFor(train, middle, times);
    // In order:
    // 1. a train braked before the zone, which may have stopped near the platform's end, and
    //    every departure with several trains: the drive sees it up to the speed it needs;
    // 2. a train longer than the platform whose front climbs what follows while the few cars
    //    left on the platform push: driven as a whole, up to the Speed or the speed it needs
    //    from the end, whichever is more (asked before 3, whose forecast starts the train at
    //    its speed at the end, which such a train, slowed by its climbing front, never has);
    // 3. a departure the usual push (for a train pushed as a whole, up to the Speed) sends off
    //    too slow for the climb or the run beyond;
    // 4. any other departure: the usual push, as set.
    const bool braked = earlyBrakedTrain == &train;
    const float usualSpeed = usualDepartureSpeed(train, middle, times);
    // A roll-out, asked only where it decides.
    const auto longTrainTakenOn = [&] { return whole || usualPushTakesLongTrainOn(train, middle, speed, times); };
    if (severalTrains() || braked) {
        departure.floor = leavingSpeedNeeded(train);
        departure.needsPush = braked || (departure.floor > 0.0f &&
                                         (usualSpeed < kDepartureMargin * departure.floor || !longTrainTakenOn()));
    } else if (!longTrainTakenOn()) {
        departure.floor = std::max(usualTopSpeed(times) / kDepartureMargin, leavingSpeedNeeded(train));
        departure.needsPush = true;
    } else if (!rollsOnFromEnd(train, (whole ? usualTopSpeed(times) : usualSpeed) / kDepartureMargin)) {
        departure.floor = leavingSpeedNeeded(train);
        departure.needsPush = departure.floor > 0.0f;
    }
    return departure;
}

void Platform::noteRollBack(const Train& train) {
    if (dispatched.train != &train || (dispatched.needsPush && dispatched.wholeTrain) || train.gears.empty()) {
        return;
    }
    dispatched.wholeTrain = true;
    dispatched.needsPush = true;
    dispatched.floor = std::max({dispatched.floor, leavingSpeedNeeded(train), usualTopSpeed() / kDepartureMargin});
}

float Platform::departurePush(const Train& train, bool launch) const {
    return departurePushAt(dispatched, train, train.speed, train.position, launch);
}

float Platform::departurePushAt(const Departure& departure, const Train& train, float v, float middle,
                                bool launch, float times) const {
    const bool ours = departure.train == &train;
    // Below the speed it needs to come on, a launch pushes the train as a whole, and so does the
    // drive a train that would otherwise leave too slow (needsPush), up to that speed where the
    // drive's Speed falls short of it (a walking pace ahead of flat track).
    const float needed = kDepartureMargin * departure.floor;
    const bool belowNeed = ours && v < needed;
    const bool drivenToNeed = ours && departure.needsPush;
    const float whole = wholeTrainShareAt(train, middle);
    const float usual = ours && departure.wholeTrain ? whole : 1.0f;
    if (launch) {
        if (v >= kLaunchTopSpeed) {
            return 0.0f;
        }
        const float set = times * station->launchAcceleration;
        return (belowNeed && drivenToNeed ? departureAcceleration(train, departure, set, needed, v, middle) : set) *
               (belowNeed ? whole : usual);
    }
    const float target = driveTargetFor(drivenToNeed, needed, times);
    const float upTo = std::min(target, kLaunchTopSpeed);
    if (v < upTo) {
        const float share = belowNeed && departure.needsPush ? whole : usual;
        const float set = station->driveAcceleration;
        if (!drivenToNeed) {
            return set * share;
        }
        if (departure.onlyToNeed) {
            return (belowNeed ? departureAcceleration(train, departure, set, std::min(needed, upTo), v, middle) : set) *
                   share;
        }
        return departureAcceleration(train, departure, set, upTo, v, middle) * share;
    }
    return v > target ? -station->driveDeceleration : 0.0f;
}

float Platform::driveTargetFor(bool drivenToNeed, float needed, float times) const {
    const float speedSet = times * station->driveSpeed;
    return drivenToNeed ? std::max(speedSet, needed) : speedSet;
}

float Platform::departureAcceleration(const Train& train, const Departure& departure, float set, float target,
                                      float v, float middle) const {
    // A train that must leave with the speed it needs has only the metres of tyres left under
    // its last gear: they bring it up to the target before that gear leaves, at up to the
    // strongest push, or it goes on at a crawl and stands on the track beyond. Other departures
    // get the acceleration as set: a setting that brings trains on is never changed, with one
    // train or several.
    if (train.gears.empty()) {
        return set;
    }
    const float left = lastGearLeft(train, middle);
    if (left <= 0.0f) {
        return set;
    }
    const float needed = (target * target - v * v) / (2.0f * left);
    return std::clamp(needed, set, std::max(set, departure.strongest));
}

float Platform::strongestPushFor(const Train& train, float middle, float times) const {
    // The launch's push (the drive's, where stronger). A train stopped nearer the end than
    // where the stop zone begins, in fast, has fewer metres under its last gear than one the
    // platform stopped there: it is pushed harder in proportion, so that it reaches what a
    // train stopped there would. Pushed as set from the platform's end it would run short of
    // the speed it needs, roll back and stand, or roll into the next train let onto the
    // platform meanwhile. A shuttle's trains stop and leave both ways: it pushes as set.
    const float push = station->launchEnabled != 0 ? times * station->launchAcceleration
                                                   : std::max(station->driveAcceleration, station->launchAcceleration);
    if (train.gears.empty() || station->shuttle != 0) {
        return push;
    }
    const float left = lastGearLeft(train, middle);
    const float leftFromZone = lastGearLeft(train, station->stopZoneFrom);
    return left > 0.0f && leftFromZone > left ? push * leftFromZone / left : push;
}

float Platform::usualDepartureSpeed(const Train& train, float middle, float times) const {
    // Each gear on the platform is pushed until it leaves: the train as a whole gets the push
    // times its share of gears still on, falling to nothing as the last gear leaves, so about
    // half the share it has now, over the way its last gear has to the platform's end.
    const float left = lastGearLeft(train, middle);
    const float share = 0.5f * static_cast<float>(gearsOnAt(train, middle)) / static_cast<float>(train.gears.size());
    return left > 0.0f ? std::min(usualTopSpeed(times), std::sqrt(2.0f * usualPush(times) * share * left)) : 0.0f;
}

float Platform::lastGearLeft(const Train& train, float middle) const {
    return -distancePast(*simulation, middle + train.gears.back()->offset, end);
}

float Platform::usualPush(float times) const {
    return station->launchEnabled != 0 ? times * station->launchAcceleration : station->driveAcceleration;
}

float Platform::usualTopSpeed(float times) const {
    return station->launchEnabled != 0 ? kLaunchTopSpeed : times * station->driveSpeed;
}

bool Platform::usualPushTakesLongTrainOn(const Train& train, float middle, float speed, float times) const {
    if (train.length <= distancePast(*simulation, end, start)) {
        return true;
    }
    const auto onPlatform = [&](const TrackSection& section) { return &section == station; };
    return pushedOnToADrive(*simulation, train, middle, speed, onPlatform, usualPush(times), usualTopSpeed(times));
}

bool Platform::rollsOnFromEnd(const Train& train, float speed) const {
    return rollsOnFromTheEnd(*simulation, train, *station, end, speed);
}

float Platform::leavingSpeedNeeded(const Train& train) const {
    // The lowest speed at which the train, its last gear at the platform's end, comes on to the
    // next thing that takes it on; 0 when nothing is reached at any speed.
    return lowestSpeedComingOn([&](float speed) { return rollsOnFromEnd(train, speed); });
}

float Platform::wholeTrainShareAt(const Train& train, float middle) const {
    const int on = gearsOnAt(train, middle);
    return on > 0 ? static_cast<float>(train.gears.size()) / static_cast<float>(on) : 1.0f;
}
