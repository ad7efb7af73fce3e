#include "model/section/StationSection.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathHelpers.h"
#include "model/device/BrakeDevice.h"
#include "model/device/Device.h"
#include "model/device/DeviceSound.h"
#include "model/device/TransportDevice.h"
#include "model/document/TrackDocument.h"
#include "model/section/LiftSection.h"
#include "model/section/SectionDevices.h"
#include "model/section/StationBrakeForecast.h"
#include "model/simulation/TrackSimulation.h"
#include "model/simulation/TrainRollOut.h"
#include "model/track/TrackSegment.h"
#include "model/train/Gear.h"
#include "model/train/Train.h"

namespace {

constexpr float kLaunchTopSpeed = 55.555557f;  // 200 km/h
constexpr uint32_t kGateMs = 1200;
constexpr float kGatePerMs = 0.00083333335f;
constexpr uint32_t kPlacedPauseMs = 3000;  // halved: 1.5 s with everything open

// How far distance d lies past point `from` along the track: on a circuit the short way round,
// so a point up to half the circuit behind is negative.
float distancePast(const TrackSimulation& simulation, float d, float from) {
    float past = d - from;
    if (simulation.closedCircuit != 0) {
        past = simulation.wrapDistance(past);
        if (past >= 0.5f * simulation.trackLength) {
            past -= simulation.trackLength;
        }
    }
    return past;
}

// The length of the step the simulation last took, or the usual one before the first step.
float stepLength(const TrackSimulation& simulation) {
    return simulation.lastTimeStep > 0.0f ? simulation.lastTimeStep : 0.04f;
}

// A platform that cannot stop a train even from this speed (m/s) takes no part in a row's
// arrivals, and a stop zone without room for it asks no slower arrival.
constexpr float kSlowestStoppable = 1.0f;

} // namespace

StationSection::StationSection(TrackDocument* owner)
    : TrackSection(owner, "station"),
      drive(std::make_unique<TransportDevice>(TransportDevice::kFrictionWheels)),
      brakes(section_devices::makeBrakes(owner)) {
    createSounds();
}

StationSection::~StationSection() { releaseSounds(); }

void StationSection::createSounds() {
    harnessCloseSound = device_sound::acquire("data/harnessclose.wdt", 0, 2.0f, 50.0f);
    harnessOpenSound = device_sound::acquire("data/harnessopen.wdt", 0, 2.0f, 50.0f);
    stationSound = device_sound::acquireMultiambient("data/station.wdt", -700, 1.0f, 150.0f);
}

void StationSection::releaseSounds() {
    device_sound::release(harnessCloseSound);
    device_sound::release(harnessOpenSound);
    device_sound::release(stationSound);
}

int StationSection::getKind() const { return kSectionStation; }

std::unique_ptr<TrackSection> StationSection::clone() const {
    auto copy = std::make_unique<StationSection>(document);
    copy->setWaitTimes(meanWait, minWait, maxWait, waitDeviation);
    copy->setFlags(stationFlags);
    copy->setDispatchParameters(mainBrakeDeceleration, preBrakeEnabled != 0, preBrakeSpeed, preBrakeDeceleration,
                                preBrakeHysteresis);
    copy->setStationOptions(shuttlePasses, backwardLiftStart != 0);
    copy->setTransportDrive(drive != nullptr, drive != nullptr ? drive->kind : 0, driveSpeed, driveAcceleration,
                            driveDeceleration, launchEnabled != 0, launchAcceleration);
    return copy;
}

SectionColor StationSection::getEditorColor() const { return {140, 90, 0, 255}; }

bool StationSection::isBlockSection() const { return true; }

TransportDevice* StationSection::getTransportDevice() const { return drive.get(); }

BrakeDevice* StationSection::getBrakeDevice() const { return brakes.get(); }

SynchroDevice* StationSection::getSynchroDevice() const { return synchroDevice.get(); }

bool StationSection::hasBrakeDevice() const { return (stationFlags & kBrakesHidden) == 0 && brakes != nullptr; }

bool StationSection::hasTransportDevice() const { return (stationFlags & kDriveHidden) == 0 && drive != nullptr; }

void StationSection::setWaitTimes(float mean, float minimum, float maximum, float deviation) {
    meanWait = mean;
    minWait = minimum;
    maxWait = maximum;
    waitDeviation = deviation;
}

void StationSection::getWaitTimes(float& mean, float& minimum, float& maximum, float& deviation) const {
    mean = meanWait;
    minimum = minWait;
    maximum = maxWait;
    deviation = waitDeviation;
}

void StationSection::setFlags(int32_t flags) {
    stationFlags = flags;
    if ((flags & kSynchronized) != 0) {
        if (synchroDevice == nullptr) {
            synchroDevice = std::make_unique<SynchroDevice>();
        }
    } else {
        synchroDevice.reset();
    }
}

void StationSection::setDispatchParameters(float mainDeceleration, bool preBrake, float preSpeed,
                                           float preDeceleration, float preHysteresis) {
    mainBrakeDeceleration = mainDeceleration;
    preBrakeEnabled = preBrake ? 1 : 0;
    preBrakeSpeed = preSpeed;
    preBrakeDeceleration = preDeceleration;
    preBrakeHysteresis = preHysteresis;
}

void StationSection::getDispatchParameters(float& mainDeceleration, bool& preBrake, float& preSpeed,
                                           float& preDeceleration, float& preHysteresis) const {
    mainDeceleration = mainBrakeDeceleration;
    preBrake = preBrakeEnabled != 0;
    preSpeed = preBrakeSpeed;
    preDeceleration = preBrakeDeceleration;
    preHysteresis = preBrakeHysteresis;
}

void StationSection::setStationOptions(uint8_t passes, bool backwardLift) {
    shuttlePasses = passes;
    backwardLiftStart = backwardLift ? 1 : 0;
}

void StationSection::getStationOptions(uint8_t& passes, bool& backwardLift) const {
    passes = shuttlePasses;
    backwardLift = backwardLiftStart != 0;
}

void StationSection::setTransportDrive(bool hasDrive, int32_t driveKind, float speed, float acceleration,
                                       float deceleration, bool launch, float launchAccel) {
    if (!hasDrive) {
        drive.reset();
    } else if (drive == nullptr) {
        drive = std::make_unique<TransportDevice>(driveKind);
    } else {
        drive->kind = driveKind;
    }
    driveSpeed = speed;
    driveAcceleration = acceleration;
    driveDeceleration = deceleration;
    launchEnabled = launch ? 1 : 0;
    launchAcceleration = launchAccel;
}

void StationSection::getTransportDrive(bool& hasDrive, int32_t& driveKind, float& speed, float& acceleration,
                                       float& deceleration, bool& launch, float& launchAccel) const {
    hasDrive = drive != nullptr;
    driveKind = drive != nullptr ? drive->kind : 0;
    speed = driveSpeed;
    acceleration = driveAcceleration;
    deceleration = driveDeceleration;
    launch = launchEnabled != 0;
    launchAccel = launchAcceleration;
}

void StationSection::attachSimulation(TrackSimulation* newSimulation) {
    TrackSection::attachSimulation(newSimulation);
    state = kIdle;
    arrivedBackward = 0;
    heldTrain = nullptr;
    seatContactsTrain = nullptr;
    platformDeparture = nullptr;
    rearWait = {};
    earlyBrake = {};
    earlyBrakedTrain = nullptr;
    automaticDispatch = 1;
    trainPresent = 0;
    harnessClosed = 1;
    gatesClosed = 1;
    gatePosition = 0.0f;
    shuttle = simulation != nullptr ? simulation->shuttleMode : 0;
    passesLeft = shuttlePasses;
    if (synchroDevice != nullptr) {
        synchroDevice->setActive(false);
    }
    if (brakes != nullptr) {
        brakes->attach(0, middlePosition, true, !hasBrakeDevice());
    }
    float stopFraction = 0.48f;
    float preFraction = 0.333f;
    section_devices::zoneFractions(simulation, stopFraction, preFraction);
    stopZoneFrom = section_devices::wrapOnce(simulation, start + length * stopFraction);
    stopZoneTo = end;
    backStopZoneFrom = start;
    backStopZoneTo = section_devices::wrapOnce(simulation, end - length * stopFraction);
    if (drive != nullptr) {
        const bool silent = section_devices::hasSilentTransport(simulation) || (stationFlags & kDriveHidden) != 0;
        drive->attach(middlePosition, driveSpeed, driveAcceleration, driveDeceleration, silent);
    }
    preBraking = 0;
    if (preBrakeEnabled != 0) {
        preZoneFrom = start;
        preZoneTo = section_devices::wrapOnce(simulation, start + length * preFraction);
        backPreZoneFrom = end;
        backPreZoneTo = section_devices::wrapOnce(simulation, end - length * preFraction);
        preBrakeUpper = preBrakeSpeed + preBrakeHysteresis;
        preBrakeLower = preBrakeSpeed - preBrakeHysteresis;
    }
    device_sound::place(harnessCloseSound, middlePosition);
    device_sound::place(harnessOpenSound, middlePosition);
    device_sound::place(stationSound, middlePosition);
    device_sound::playLooping(stationSound);
    findPlatform();
    arrivalSpeedLimit = driveSpeed;
    roomyArrivalSpeed = driveSpeed;
    if (simulation != nullptr && simulation->document != nullptr && simulation->document->trains().getTrainCount() > 0) {
        const Train& first = *simulation->document->trains().getTrain(0);
        arrivalSpeedLimit = std::min(
            highestSpeedStoppedInZone(*simulation, first, mainBrakeDeceleration, platformStart, stopZoneFrom,
                                      platformEnd, StopAsked::kMiddleInZone),
            highestSpeedStoppedInZone(*simulation, first, mainBrakeDeceleration, platformStart, stopZoneFrom,
                                      platformEnd, StopAsked::kInside));
        // A train stopped at the platform's very end leaves at a crawl. With several trains a
        // platform whose next block is taken must stop every arrival: arrivals come in slow
        // enough to stop in the zone's first half, where the zone has room for that at all.
        const float roomy = highestSpeedStoppedInZone(*simulation, first, mainBrakeDeceleration, platformStart,
                                                      stopZoneFrom, platformEnd, StopAsked::kMiddleInFirstHalf);
        roomyArrivalSpeed = roomy > kSlowestStoppable ? std::min(arrivalSpeedLimit, roomy) : arrivalSpeedLimit;
        if (simulation->trainCount >= 2) {
            arrivalSpeedLimit = roomyArrivalSpeed;
        }
    }
    ready = 1;
    holding = 0;
    brakesWereEngaged = 0;
    driveWasOn = 0;
}

void StationSection::detachSimulation() {
    device_sound::stop(stationSound);
    if (brakes != nullptr) {
        brakes->releaseSounds();
    }
    if (drive != nullptr) {
        drive->releaseSounds();
    }
    if (synchroDevice != nullptr) {
        synchroDevice->releaseSounds();
    }
    ready = 0;
    // The trains may be rebuilt before the next attach: nothing points at them meanwhile.
    heldTrain = nullptr;
    seatContactsTrain = nullptr;
    platformDeparture = nullptr;
    earlyBrakedTrain = nullptr;
    earlyBrake = {};
    rearWait = {};
    TrackSection::detachSimulation();
}

void StationSection::applyStyle(const CoasterStyle* style) { brakes = section_devices::makeBrakes(style); }

void StationSection::resetControl() { passesLeft = shuttlePasses; }

void StationSection::onTrainEnter(Train* train) {
    TrackSection::onTrainEnter(train);
    heldTrain = train;
    if (train != nullptr) {
        train->stationHolding = this;
    }
    trainPresent = 1;
    state = kPlaced;
    harnessClosed = 0;
    gatesClosed = 0;
    gatePosition = 1.0f;
    if (train != nullptr) {
        train->harnessPosition = 1.0f;
    }
}

bool StationSection::brakesEngaged() const { return brakes != nullptr && brakes->isActive(); }

void StationSection::engageBrakes(float speed) {
    if (brakes != nullptr) {
        brakes->switchOn();
        brakes->setFrictionSpeed(speed);
    }
}

void StationSection::releaseBrakes() {
    if (brakes != nullptr) {
        brakes->switchOff();
    }
}

void StationSection::updateTrain(Gear* gear, Train* train, float, TrackSegment* segment) {
    // The seat-lock flags of the segment do not apply here: the station sets the contacts.
    if (gear == nullptr || train == nullptr) {
        return;
    }
    const float v = train->speed;
    const float speed = std::fabs(v);
    const float p = train->position;
    // A train standing on this station without its entering gear ever coming in (placed over
    // several station segments in a row) is received as an arriving one; otherwise the idle
    // station's closed brakes would hold it for good. The gear that enters first in the
    // direction of travel (the first gear forward, the last one rolling back) is counted in by
    // the step right after this call: counting it here too would count the train twice.
    const bool enteringGear =
        train->gears.empty() || gear == (v >= 0.0f ? train->gears.front() : train->gears.back());
    if (state == kIdle && trainCount == 0 && !enteringGear) {
        addTrain(v < 0.0f);
    }
    if (actForPlatformMate(*gear, *train, segment)) {
        return;
    }
    const bool otherTrainInHand = hasOtherTrainInHand(*train);
    if ((train->stationHolding != nullptr && train->stationHolding != this) || otherTrainInHand) {
        // Another station has the train in hand, or this one has another train in hand (a
        // train a block brake holds with its front over the platform, or one coming in while
        // the train in hand leaves): this one receives it once let go. Brakes this station
        // closed on a train of its own act on a second train's gears over them too, and a
        // platform another train still stands on brakes a train coming in.
        if ((heldTrain != nullptr && heldTrain != train && brakesEngaged()) || otherTrainInHand) {
            gear->deviceDeceleration += mainBrakeDeceleration;
        }
        return;
    }
    if (state == kReceiving) {
        heldTrain = train;
    }
    if (brakesEngaged()) {
        gear->deviceDeceleration += mainBrakeDeceleration;
    }
    if (simulation == nullptr || simulation->emergencyStop != 0) {
        return;
    }
    if (state == kPassingThrough) {
        slowForNextPlatform(speed);
        return;
    }
    // A backward arrival that the brakes bring to rest has speed 0, not below 0: it must still
    // be tested against the backward stop zone, or it never counts as stopped and the station
    // waits in state 2 for ever.
    const bool backwardShuttle =
        shuttle != 0 && (v < 0.0f || (v == 0.0f && state == kReceiving && arrivedBackward != 0));
    if (drive != nullptr && drive->isActive()) {
        if (state == kDeparting && (launchEnabled != 0 || !backwardShuttle)) {
            pushDeparting(*gear, *train);
        } else if (backwardShuttle) {
            if (v > -driveSpeed) {
                gear->gravityTerm -= driveAcceleration;
            } else if (v < -driveSpeed) {
                gear->gravityTerm += driveDeceleration;
            }
        } else {
            // An arriving train comes in no faster than the brakes can stop it in the zone.
            const float target = state == kReceiving ? arrivalDriveSpeed() : driveSpeed;
            if (v < target) {
                gear->gravityTerm += driveAcceleration;
            } else if (v > target) {
                gear->gravityTerm -= driveDeceleration;
            }
        }
    } else if (shuttle != 0 && backwardLiftStart != 0 && state == kDeparting) {
        TrackSection* previous = simulation->getPreviousSection(this);
        if (previous != nullptr && previous != this && previous->getKind() == kSectionLift) {
            pullByBackwardLift(*previous, *gear, v);
        }
    }
    if (state == kReceiving && !brakesEngaged() &&
        ((speed > arrivalSpeedLimit && brakesFromPlatformStart()) || slowsArrivalForTheZone(*train, speed))) {
        gear->deviceDeceleration += mainBrakeDeceleration;
    }
    if (preBrakeEnabled != 0) {
        if (brakesEngaged() && preBraking != 0) {
            if (speed < preBrakeLower) {
                releaseBrakes();
                preBraking = 0;
            }
        } else {
            const bool inZone = backwardShuttle ? (backPreZoneTo < p && p < backPreZoneFrom)
                                                : (preZoneFrom < p && p < preZoneTo);
            if (inZone && speed > preBrakeUpper) {
                engageBrakes(speed);
                preBraking = 1;
            }
        }
    }
    if (state == kReceiving) {
        const bool inStopZone = backwardShuttle ? (backStopZoneFrom < p && p < backStopZoneTo)
                                                : (stopZoneFrom < p && p < stopZoneTo && !waitsForRearInside(*train));
        if (inStopZone && !brakesEngaged() && !backwardShuttle && shuttle == 0 && !canStop(*train) &&
            !rowAheadTaken(train->blockBit)) {
            // Braking would only send the train on at a crawl, to stand on the track beyond:
            // it runs through with the speed it came with. Never into a block another train
            // holds: there the platform brakes it as hard as it can.
            runThrough();
            return;
        }
        if (inStopZone) {
            preBraking = 0;
            if (!brakesEngaged()) {
                if (drive != nullptr) {
                    drive->switchOff();
                }
                engageBrakes(speed);
            }
            train->stationHolding = this;
        }
        // A train the station's own brakes bring to rest is stopped here, even with its middle
        // past the stop zone: the brakes, engaged in the zone, keep acting on the cars still in
        // the station, and nothing would ever release a train that stopped outside the zone.
        // The emergency hold's brakes (holding) are not the station's stop.
        const bool heldByStation = inStopZone || (brakesEngaged() && holding == 0);
        if (heldByStation && speed < 0.01f) {
            noteStopped(*train);
        }
    }
    actByState(*train, segment);
}

void StationSection::noteStopped(Train& train) {
    state = kStopped;
    ++train.stationStops;
    train.stationFlag = false;
    if (brakes != nullptr) {
        brakes->setFrictionSpeed(0.0);
    }
}

void StationSection::actByState(Train& train, TrackSegment* segment) {
    switch (state) {
    case kReceiving:
        setSeatContacts(train, Gear::kContactLockSeats);
        break;
    case kStopped:
        if (!setSeatContactsThisStep(train)) {
            state = kSettling;
        }
        break;
    case kRestraintsOpening:
        harnessClosed = 0;
        train.startOpeningHarness();
        break;
    case kRestraintsClosing:
        if (train.harnessPosition >= 0.00001f) {
            train.startClosingHarness();
        } else {
            harnessClosed = 1;
        }
        break;
    case kDispatching:
        if (segment != nullptr && (segment->flags & kSegmentUnlockSeats) != 0) {
            setSeatContacts(train, Gear::kContactUnlockSeats);
        }
        state = kReleasing;
        break;
    case kReleasing:
        if (!setSeatContactsThisStep(train)) {
            train.stationHolding = nullptr;
            setPlatformDeparture(&train);
            releaseBrakes();
            if (drive != nullptr) {
                drive->switchOn();
                if (shuttle != 0) {
                    drive->targetSpeed = driveSpeed;
                }
            }
            if (shuttle != 0) {
                simulation->resetSectionControls();
            }
            state = kDeparting;
        }
        break;
    case kDeparting:
        if (!train.stationFlag) {
            train.stationFlag = true;
            train.randomizeCarMassOffsets();
        }
        break;
    default:
        break;
    }
}

void StationSection::pullByBackwardLift(TrackSection& previous, Gear& gear, float speed) const {
    const auto* lift = dynamic_cast<const LiftSection*>(&previous);
    if (lift == nullptr || lift->pullBackward == 0) {
        return;
    }
    if (lift->liftSpeed > -speed) {
        gear.gravityTerm -= lift->liftAcceleration;
    } else {
        gear.deviceDeceleration += lift->liftDeceleration;
    }
}

uint32_t StationSection::drawWaitMs() const {
    double seconds = vx3d::randomGaussian(meanWait, waitDeviation);
    const double low = std::trunc(static_cast<double>(minWait) * 1000.0) / 1000.0;
    const double high = std::trunc(static_cast<double>(maxWait) * 1000.0) / 1000.0;
    if (!std::isfinite(seconds)) {
        seconds = low;
    }
    seconds = std::max(seconds, low);
    seconds = std::min(seconds, high);
    seconds = std::clamp(seconds, 0.0, 4.0e6);  // never a negative or wrapped unsigned wait
    return static_cast<uint32_t>(seconds * 1000.0);
}

void StationSection::update(uint32_t timeMs) {
    const uint32_t now = timeMs;
    const uint32_t elapsed = now - timerStart;
    nowMs = now;
    // The trains moved and their contacts were cleared: this step's seat contacts are over.
    seatContactsTrain = nullptr;
    if (drive != nullptr) {
        drive->update(now);
    }
    if (brakes != nullptr) {
        brakes->update(now);
    }
    if (simulation != nullptr && simulation->emergencyStop != 0) {
        if (holding == 0) {
            holding = 1;
            driveWasOn = 0;
            if (drive != nullptr && drive->isActive()) {
                drive->switchOff();
                driveWasOn = 1;
            }
            brakesWereEngaged = brakesEngaged() ? 1 : 0;
            if (brakesWereEngaged == 0 && brakes != nullptr) {
                brakes->switchOn();
            }
        }
        return;
    }
    if (holding != 0) {
        holding = 0;
        if (brakesWereEngaged == 0) {
            releaseBrakes();
        }
        if (driveWasOn != 0 && drive != nullptr) {
            drive->switchOn();
        }
        passesLeft = 0;
    }
    switch (state) {
    case kPlaced:
        waitMs = kPlacedPauseMs;
        timerStart = now;
        state = kDwellSecondHalf;
        break;
    case kSettling:
        trainPresent = 1;
        if (automaticDispatch != 0 && harnessClosed != 0) {
            toggleHarness();
        } else {
            state = kDispatchDecision;
        }
        break;
    case kDwellFirstHalf:
        if (automaticDispatch == 0 || gatesClosed == 0) {
            state = kDispatchDecision;
        } else if (elapsed > waitMs / 2 && trainPresent != 0) {
            state = kGatesOpening;
            timerStart = now;
            gatePosition = 0.0f;
        }
        break;
    case kDwellSecondHalf:
        if (automaticDispatch == 0 || elapsed > waitMs / 2) {
            state = kDispatchDecision;
        }
        break;
    case kGatesOpening:
        if (elapsed > kGateMs) {
            gatesClosed = 0;
            gatePosition = 1.0f;
            timerStart = now;
            state = kDwellSecondHalf;
        } else {
            gatePosition = std::min(1.0f, static_cast<float>(elapsed) * kGatePerMs);
        }
        break;
    case kGatesClosing:
        if (elapsed > kGateMs) {
            gatesClosed = 1;
            state = kDispatchDecision;
        } else {
            gatePosition = std::max(0.0f, 1.0f - static_cast<float>(elapsed) * kGatePerMs);
        }
        break;
    case kRestraintsOpening:
        if (harnessClosed == 0) {
            waitMs = drawWaitMs();
            timerStart = now;
            state = kDwellFirstHalf;
        }
        break;
    case kRestraintsClosing:
        if (harnessClosed != 0) {
            state = kDispatchDecision;
        }
        break;
    case kDispatchDecision:
        dispatchDecision(now);
        break;
    case kDeparting:
        trainPresent = 0;
        break;
    default:
        break;
    }
}

void StationSection::runThrough() {
    if (drive != nullptr) {
        drive->switchOff();
    }
    state = kPassingThrough;
}

float StationSection::safeArrivalSpeed() const {
    // With several trains a step's push below the limit: the tyres overshoot their target by up
    // to a step, and a train the platform must stop (the next block taken) then stops with its
    // last gear at the platform's end, to leave at a crawl. One train's rides stay as they were.
    const float overshoot = simulation->trainCount >= 2 ? driveAcceleration * stepLength(*simulation) : 0.0f;
    return arrivalSpeedLimit - overshoot;
}

float StationSection::arrivalDriveSpeed() const { return std::min(driveSpeed, safeArrivalSpeed()); }

const StationSection* StationSection::nextPlatformThatStops() const {
    // A platform too short to stop even a slow train takes no part: trains run through it.
    const StationSection* next = platform.back()->nextPlatformInRow;
    return next != nullptr && next->safeArrivalSpeed() > kSlowestStoppable ? next : nullptr;
}

bool StationSection::aZoneAloneStops(const Train& train) const {
    // The first stop zone of the platform the train's middle has not passed, as the ride would
    // bring the train into it: the drive tyres slowing it on the way, the brakes closing in it.
    const float dt = stepLength(*simulation);
    for (const StationSection* each : platform) {
        if (distancePast(*simulation, train.position, each->stopZoneTo) >= 0.0f) {
            continue;
        }
        const ZoneApproach approach{each->stopZoneFrom, each->drive != nullptr, each->arrivalDriveSpeed(),
                                    each->driveAcceleration, each->driveDeceleration};
        const bool inZone = distancePast(*simulation, train.position, each->stopZoneFrom) >= 0.0f;
        const BrakeForecast forecast =
            forecastStationBraking(*simulation, train, train.position + train.speed * dt, train.speed,
                                   mainBrakeDeceleration, platformStart, platformEnd, dt, inZone ? nullptr : &approach);
        return stopsInside(forecast, train.speed, dt);
    }
    return false;
}

bool StationSection::slowsArrivalForTheZone(const Train& train, float speed) {
    // An arrival too fast for the zone alone is braked from the platform's start where the whole
    // platform, braking from here, can stop it at all: otherwise it runs through, lap after lap
    // with its riders never getting off, or into the train ahead where the next block is taken.
    // Once begun, down to a speed the zone stops in its first half: stopped at the platform's
    // very end the train would leave at a crawl. Trains the zone alone stops are never touched.
    if (simulation == nullptr || shuttle != 0 || train.speed <= 0.0f) {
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
                          (canStop(train) || (rowAheadTaken(train.blockBit) && haltsBeforeLeaving(train)))};
    }
    if (earlyBrake.answer) {
        earlyBrakedTrain = &train;
    }
    return earlyBrake.answer;
}

bool StationSection::brakesFromPlatformStart() const {
    // An arrival the zone alone cannot stop is braked from the platform's start where it runs
    // on into the row's next platform (several trains): that platform must be able to stop it.
    return nextPlatformInRow != nullptr && nextPlatformThatStops() != nullptr;
}

void StationSection::slowForNextPlatform(float speed) {
    const StationSection* next = nextPlatformInRow != nullptr ? nextPlatformThatStops() : nullptr;
    if (next == nullptr) {
        return;
    }
    const float limit = next->safeArrivalSpeed();
    if (speed > limit && !brakesEngaged()) {
        engageBrakes(speed);
    } else if (speed < 0.9f * limit && brakesEngaged()) {
        releaseBrakes();
    }
}

bool StationSection::canStop(const Train& train) const {
    // Brakes closed now act from the next step on: the gears this step has moved already
    // were not braked.
    return stopsIfBrakedFrom(train, train.position + train.speed * stepLength(*simulation));
}

bool StationSection::haltsBeforeLeaving(const Train& train) const {
    const float dt = stepLength(*simulation);
    return forecastStationBraking(*simulation, train, train.position + train.speed * dt, train.speed,
                                  mainBrakeDeceleration, platformStart, platformEnd, dt)
        .stops;
}

bool StationSection::stopsIfBrakedFrom(const Train& train, float position) const {
    const float dt = stepLength(*simulation);
    const BrakeForecast forecast = forecastStationBraking(*simulation, train, position, train.speed,
                                                          mainBrakeDeceleration, platformStart, platformEnd, dt);
    return stopsInside(forecast, train.speed, dt);
}

bool StationSection::hasOtherTrainInHand(const Train& train) const {
    if (heldTrain == nullptr || heldTrain == &train || state == kIdle || simulation == nullptr) {
        return false;
    }
    return std::any_of(heldTrain->gears.begin(), heldTrain->gears.end(),
                       [&](const Gear* gear) { return hasGearOnPlatform(*heldTrain, *gear); });
}

bool StationSection::waitsForRearInside(const Train& train) const {
    // With several trains a train stopped with its tail still behind the platform holds the
    // block behind too: the train coming up there waits for it, and it for that one's block.
    // Where braking from the moment the tail is in still stops it, the brakes wait till then.
    // Asked for every gear of the train on this segment: worked out once a step.
    if (simulation->trainCount < 2 || brakesEngaged() || train.gears.empty() || train.speed <= 0.0f) {
        return false;
    }
    if (rearWait.time == simulation->time && rearWait.train == &train) {
        return rearWait.answer;
    }
    const float tailOut = -distancePast(*simulation, train.position + train.gears.back()->offset, platformStart);
    rearWait = {simulation->time, &train, tailOut > 0.0f && stopsIfBrakedFrom(train, train.position + tailOut)};
    return rearWait.answer;
}

bool StationSection::rowAheadTaken(uint32_t ownBit) const {
    // The blocks after this platform and after each platform further along the row: a train
    // running through must stop before the first that another train holds.
    const StationSection* each = this;
    for (size_t guard = 0; each != nullptr && guard <= platform.size() + 64; ++guard) {
        const Block* waitIn = each->platformBlock();
        if (waitIn != nullptr && waitIn->isNextOccupiedByOther(ownBit)) {
            return true;
        }
        each = each->platform.back()->nextPlatformInRow;
        if (each == this) {
            break;
        }
    }
    return false;
}

bool StationSection::nextBlockHoldsOtherTrain() const {
    const Block* waitIn = platformBlock();
    return waitIn != nullptr && waitIn->isNextOccupiedByOther(heldTrain != nullptr ? heldTrain->blockBit : 0u);
}

const Block* StationSection::platformBlock() const {
    for (auto each = platform.rbegin(); each != platform.rend(); ++each) {
        if ((*each)->block != nullptr) {
            return (*each)->block;
        }
    }
    return block;
}

void StationSection::findPlatform() {
    platform.clear();
    platform.push_back(this);
    nextPlatformInRow = nullptr;
    platformStart = start;
    platformEnd = end;
    if (simulation == nullptr || shuttle != 0) {
        return;
    }
    const std::vector<TrackSection*>& all = simulation->sections;
    const int count = static_cast<int>(all.size());
    int self = -1;
    for (int i = 0; i < count; ++i) {
        if (all[static_cast<size_t>(i)] == this) {
            self = i;
        }
    }
    if (self < 0) {
        return;
    }
    const bool closed = simulation->closedCircuit != 0;
    auto stationAt = [&](int i) -> StationSection* {
        if (i < 0 || i >= count) {
            if (!closed) {
                return nullptr;
            }
            i = (i + count) % count;
        }
        return all[static_cast<size_t>(i)]->getKind() == kSectionStation
                   ? static_cast<StationSection*>(all[static_cast<size_t>(i)])
                   : nullptr;
    };
    // With several trains a platform is the segments of one block: a segment that ends a
    // block of its own is a platform of its own, where a train may stand while another arrives.
    // With one train every segment in the row is the platform.
    const bool oneTrain = simulation->trainCount < 2;
    std::vector<StationSection*> before;
    for (int i = self - 1; static_cast<int>(before.size()) + 1 < count; --i) {
        StationSection* station = stationAt(i);
        if (station == nullptr || station == this || (!oneTrain && station->block != nullptr)) {
            break;
        }
        before.push_back(station);
    }
    for (int i = self + 1; static_cast<int>(before.size() + platform.size()) < count; ++i) {
        if (!oneTrain && platform.back()->block != nullptr) {
            break;
        }
        StationSection* station = stationAt(i);
        if (station == nullptr || station == this ||
            std::find(before.begin(), before.end(), station) != before.end()) {
            break;
        }
        platform.push_back(station);
    }
    platform.insert(platform.begin(), before.rbegin(), before.rend());
    platformStart = platform.front()->start;
    platformEnd = platform.back()->end;
    if (platform.back() == this) {
        StationSection* next = stationAt(self + 1);
        nextPlatformInRow = next != nullptr && !sharesPlatformWith(next) ? next : nullptr;
    }
}

bool StationSection::isPastHoldingPlatform(const Train& train, const Gear& gear) {
    const auto* holder = dynamic_cast<const StationSection*>(train.stationHolding);
    if (holder == nullptr || holder->simulation == nullptr) {
        return false;
    }
    const TrackSimulation& simulation = *holder->simulation;
    return distancePast(simulation, train.position + gear.offset, holder->platformEnd) >= 0.0f;
}

bool StationSection::sharesPlatformWith(const TrackSection* other) const {
    return std::find(platform.begin(), platform.end(), other) != platform.end();
}

bool StationSection::actForPlatformMate(Gear& gear, Train& train, TrackSegment* segment) {
    if (platform.size() < 2) {
        return false;
    }
    const TrackSection* holder = train.stationHolding;
    const auto mate = std::find(platform.begin(), platform.end(), holder);
    if (holder != nullptr && holder != this && mate != platform.end()) {
        // The segment holding the train may have few gears of it or none (a short segment
        // under a long train): what it does to the train it does through every segment.
        StationSection& keeper = **mate;
        if (keeper.brakesEngaged()) {
            gear.deviceDeceleration += keeper.mainBrakeDeceleration;
        }
        if (simulation->emergencyStop == 0) {
            if (keeper.state == kReceiving && keeper.brakesEngaged() && keeper.holding == 0 &&
                std::fabs(train.speed) < 0.01f) {
                keeper.noteStopped(train);
            }
            keeper.actByState(train, segment);
        }
        return true;
    }
    if (platformDeparture != &train) {
        return false;
    }
    if (train.speed < 0.0f) {
        setPlatformDeparture(nullptr);  // rolling back in: a new arrival
        return false;
    }
    // Dispatched from this platform: the train goes on, each segment's drive pushing it as a
    // departing train (its launch, or its drive tyres at their Speed) until it has left.
    if (state == kReceiving) {
        state = kPassingThrough;
    }
    pushDeparting(gear, train);
    return true;
}

void StationSection::pushDeparting(Gear& gear, const Train& train) const {
    if (drive == nullptr || !drive->isActive()) {
        return;
    }
    const float v = train.speed;
    // Into the row's next platform no faster than it stops a train: its block may be taken.
    const StationSection* nextPlatform = nextPlatformThatStops();
    const float cap = nextPlatform != nullptr ? nextPlatform->safeArrivalSpeed() : kLaunchTopSpeed;
    // Below the speed it needs to come on to the next thing that takes it on, a launch pushes
    // the train as a whole (a short last platform of a row), and so do drive tyres a train
    // that would otherwise leave too slow (departureNeedsPush).
    const bool belowNeed = platformDeparture == &train && v < 1.2f * departureFloor;
    // Such a train is driven up to the speed it needs where the drive's Speed falls short of it
    // (a walking pace ahead of flat track): at the Speed it would stand short of the lift.
    const bool drivenToNeed = platformDeparture == &train && departureNeedsPush;
    const float target = drivenToNeed ? std::max(driveSpeed, 1.2f * departureFloor) : driveSpeed;
    if (launchEnabled != 0) {
        if (v < std::min(kLaunchTopSpeed, cap)) {
            gear.gravityTerm += launchAcceleration * (belowNeed ? wholeTrainShare(train) : departurePushShare(train));
        }
    } else if (v < std::min(target, cap)) {
        const float share = belowNeed && departureNeedsPush ? wholeTrainShare(train) : departurePushShare(train);
        gear.gravityTerm += departureAcceleration(train, std::min(target, cap)) * share;
    } else if (v > target) {
        gear.gravityTerm -= driveDeceleration;
    }
}

bool StationSection::endsRowOfSeveral() const {
    return simulation->trainCount >= 2 && platform.back()->nextPlatformInRow == nullptr;
}

bool StationSection::leavesWithTheSpeedItNeeds(const Train& train) const {
    return endsRowOfSeveral() || (platformDeparture == &train && departureNeedsPush);
}

bool StationSection::wasBrakedBeforeTheZone(const Train& train) const {
    return std::any_of(platform.begin(), platform.end(),
                       [&](const StationSection* each) { return each->earlyBrakedTrain == &train; });
}

float StationSection::departureAcceleration(const Train& train, float target) const {
    // A train stopped near the end of the row's last platform (several trains), or one that would
    // otherwise leave too slow (departureNeedsPush), has only a few metres of tyres left: they
    // bring it up to their Speed before its last gear leaves, or it goes on at a crawl and stands
    // on the track beyond. Other departures stay as they were.
    if (simulation == nullptr || !leavesWithTheSpeedItNeeds(train) || train.gears.empty()) {
        return driveAcceleration;
    }
    const float left = -distancePast(*simulation, train.position + train.gears.back()->offset, platformEnd);
    if (left <= 0.0f) {
        return driveAcceleration;
    }
    const float needed = (target * target - train.speed * train.speed) / (2.0f * left);
    return std::clamp(needed, driveAcceleration, std::max(driveAcceleration, launchAcceleration));
}

void StationSection::setPlatformDeparture(const Train* train) {
    // A train the brakes stopped with its middle past the platform (longer than the platform,
    // or in too fast for it) is pushed off as a whole: the drive or launch on the few cars
    // still on the platform alone would send it off at a crawl, to stand on the track beyond.
    const bool whole =
        train != nullptr && simulation != nullptr && distancePast(*simulation, train->position, platformEnd) >= 0.0f;
    // The departures that see the train up to the speed it needs: from the row's last platform
    // (several trains); of a train braked before the zone, which may have stopped near the
    // platform's end. The drive tyres push the train as a whole (departureNeedsPush) for these,
    // and for any departure the usual push would send off too slow for the climb or the run
    // beyond (a train stopped near the platform's end). Any other departure stays as it was.
    float floor = 0.0f;
    bool needsPush = false;
    if (train != nullptr && simulation != nullptr && !train->gears.empty()) {
        const bool braked = wasBrakedBeforeTheZone(*train);
        if (endsRowOfSeveral() || braked) {
            floor = leavingSpeedNeeded(*train);
            // The usual push's speed leaves out a long train's front climbing beyond the
            // platform: such a train is asked of from where it stands.
            needsPush = braked || (floor > 0.0f && (usualDepartureSpeed(*train) < 1.2f * floor ||
                                                    (!whole && !usualPushTakesLongTrainOn(*train))));
        } else if (simulation->trainCount < 2 && !whole && !usualPushTakesLongTrainOn(*train)) {
            // A train longer than the platform climbs what follows with its front while the
            // few cars left on the platform push: it is driven as a whole, up to the Speed or
            // the speed it needs from the platform's end, whichever is more. Asked first: the
            // forecast below starts the train at its speed at the platform's end, which such a
            // train, slowed by its climbing front, never has.
            floor = std::max(usualTopSpeed() / 1.2f, leavingSpeedNeeded(*train));
            needsPush = true;
        } else if (simulation->trainCount < 2 && !whole &&
                   !rollsOnFromPlatformEnd(*train, usualDepartureSpeed(*train) / 1.2f)) {
            // Most departures roll on with a fifth to spare: one forecast answers for them.
            floor = leavingSpeedNeeded(*train);
            needsPush = floor > 0.0f;
        }
    }
    for (StationSection* each : platform) {
        each->platformDeparture = train;
        each->pushesWholeTrain = whole;
        each->departureFloor = floor;
        each->departureNeedsPush = needsPush;
    }
}

float StationSection::usualDepartureSpeed(const Train& train) const {
    // Each gear on the platform is pushed until it leaves: the train as a whole gets the push
    // times its share of gears still on, falling to nothing as the last gear leaves, so about
    // half the share it has now, over the way its last gear has to the platform's end.
    const float left = -distancePast(*simulation, train.position + train.gears.back()->offset, platformEnd);
    const float share = 0.5f * static_cast<float>(gearsOnPlatform(train)) / static_cast<float>(train.gears.size());
    const float push = usualPush();
    const float top = usualTopSpeed();
    return left > 0.0f ? std::min(top, std::sqrt(2.0f * push * share * left)) : 0.0f;
}

float StationSection::usualPush() const { return launchEnabled != 0 ? launchAcceleration : driveAcceleration; }

float StationSection::usualTopSpeed() const { return launchEnabled != 0 ? kLaunchTopSpeed : driveSpeed; }

bool StationSection::usualPushTakesLongTrainOn(const Train& train) const {
    if (train.length <= distancePast(*simulation, platformEnd, platformStart)) {
        return true;
    }
    const auto onPlatform = [&](const TrackSection& section) {
        return std::find(platform.begin(), platform.end(), &section) != platform.end();
    };
    const float push = usualPush();
    const float top = usualTopSpeed();
    return pushedOnToADrive(*simulation, train, train.position, train.speed, onPlatform, push, top);
}

bool StationSection::rollsOnFromPlatformEnd(const Train& train, float speed) const {
    return rollsOnFromTheEnd(*simulation, train, *platform.back(), platformEnd, speed);
}

float StationSection::leavingSpeedNeeded(const Train& train) const {
    // The lowest speed at which the train, its last gear at the platform's end, comes on to the
    // next thing that takes it on; 0 when nothing is reached at any speed.
    if (simulation == nullptr || train.gears.empty()) {
        return 0.0f;
    }
    return lowestSpeedComingOn([&](float speed) { return rollsOnFromPlatformEnd(train, speed); });
}

float StationSection::departurePushShare(const Train& train) const {
    if (!pushesWholeTrain || platformDeparture != &train) {
        return 1.0f;
    }
    return wholeTrainShare(train);
}

float StationSection::wholeTrainShare(const Train& train) const {
    if (simulation == nullptr) {
        return 1.0f;
    }
    const int onPlatform = gearsOnPlatform(train);
    return onPlatform > 0 ? static_cast<float>(train.gears.size()) / static_cast<float>(onPlatform) : 1.0f;
}

bool StationSection::hasGearOnPlatform(const Train& train, const Gear& gear) const {
    const float length = simulation->closedCircuit != 0 ? simulation->wrapDistance(platformEnd - platformStart)
                                                        : platformEnd - platformStart;
    return section_devices::isWithin(*simulation, train.position + gear.offset, platformStart, length);
}

int StationSection::gearsOnPlatform(const Train& train) const {
    return static_cast<int>(std::count_if(train.gears.begin(), train.gears.end(),
                                          [&](const Gear* gear) { return hasGearOnPlatform(train, *gear); }));
}

void StationSection::takeOverBraking(Train& train) {
    heldTrain = &train;
    if (state == kIdle) {
        state = kReceiving;
    }
    if (drive != nullptr) {
        drive->switchOff();
    }
    if (!brakesEngaged()) {
        engageBrakes(std::fabs(train.speed));
    }
    train.stationHolding = this;
}

void StationSection::setSeatContacts(Train& train, int kind) {
    train.setGearContact(kind);
    seatContactsTrain = &train;
}

bool StationSection::setSeatContactsThisStep(const Train& train) const { return seatContactsTrain == &train; }

void StationSection::dispatchDecision(uint32_t now) {
    if (automaticDispatch == 0) {
        return;
    }
    if (harnessClosed == 0) {
        toggleHarness();
        return;
    }
    if (gatesClosed == 0) {
        if (trainPresent != 0) {
            state = kGatesClosing;
            timerStart = now;
        }
        return;
    }
    if (ready == 0 || simulation == nullptr || simulation->emergencyStop != 0 || nextBlockHoldsOtherTrain()) {
        return;
    }
    if (synchroDevice != nullptr) {
        const uint32_t timeout = static_cast<uint32_t>(std::max(0.0f, maxWait) * 1000.0f);
        if (!synchroDevice->isActive() && !simulation->isSyncDispatchGranted(timeout)) {
            simulation->registerSyncStation();
            synchroDevice->switchOn();
        }
        if (!simulation->isSyncDispatchGranted(timeout)) {
            return;
        }
        if (trainPresent != 0 && simulation->emergencyStop == 0 && !nextBlockHoldsOtherTrain() &&
            gatesClosed != 0 && harnessClosed != 0) {
            state = kDispatching;
        }
        simulation->unregisterSyncStation();
        synchroDevice->switchOff();
        return;
    }
    if (trainPresent != 0) {
        state = kDispatching;
    }
}

void StationSection::toggleHarness() {
    if (trainPresent == 0) {
        return;
    }
    if (harnessClosed == 0) {
        if (state != kGatesOpening && state != kGatesClosing && state != kRestraintsClosing) {
            state = kRestraintsClosing;
            timerStart = nowMs;
            device_sound::playOnce(harnessCloseSound);
        }
    } else if (state != kGatesOpening && state != kGatesClosing && state != kRestraintsOpening) {
        state = kRestraintsOpening;
        timerStart = nowMs;
        device_sound::playOnce(harnessOpenSound);
    }
}

void StationSection::toggleGates() {
    if (trainPresent == 0) {
        return;
    }
    if (gatesClosed == 0) {
        if (state != kGatesClosing && state != kRestraintsOpening && state != kRestraintsClosing) {
            state = kGatesClosing;
            timerStart = nowMs;
        }
    } else if (state != kGatesOpening && state != kRestraintsOpening && state != kRestraintsClosing) {
        state = kGatesOpening;
        timerStart = nowMs;
        gatePosition = 0.0f;
    }
}

bool StationSection::canDispatch() const {
    const bool emergencyStop = simulation != nullptr && simulation->emergencyStop != 0;
    return attached != 0 && harnessClosed != 0 && gatesClosed != 0 && !emergencyStop && !nextBlockHoldsOtherTrain();
}

void StationSection::dispatch() {
    if (trainPresent == 0 || (simulation != nullptr && simulation->emergencyStop != 0) || nextBlockHoldsOtherTrain()) {
        return;
    }
    if (harnessClosed != 0 && gatesClosed != 0) {
        state = kDispatching;
    }
}

void StationSection::addTrain(bool backward) {
    TrackSection::addTrain(backward);
    if (state != kIdle) {
        return;
    }
    beginReceiving(backward);
}

void StationSection::beginReceiving(bool backward) {
    if (shuttle != 0 && passesLeft > 0) {
        state = kPassingThrough;
        return;
    }
    if (drive != nullptr) {
        if (shuttle != 0 && backward) {
            drive->targetSpeed = -driveSpeed;
        }
        if (holding != 0) {
            driveWasOn = 1;
        } else {
            drive->switchOn();
        }
    }
    if (brakesEngaged()) {
        if (holding != 0) {
            brakesWereEngaged = 0;
        } else {
            releaseBrakes();
        }
    }
    arrivedBackward = backward ? 1 : 0;
    earlyBrakedTrain = nullptr;
    state = kReceiving;
}

void StationSection::removeTrain(bool backward) {
    // The last gear leaves a segment whose brakes are still bringing the train to rest: the
    // platform's next segment, or the row's next platform, where the train now is, takes the
    // stop over.
    if (!backward && trainCount == 1 && state == kReceiving && brakesEngaged() && heldTrain != nullptr &&
        heldTrain->stationHolding == this) {
        const auto self = std::find(platform.begin(), platform.end(), this);
        StationSection* next = self != platform.end() && self + 1 != platform.end() ? *(self + 1) : nextPlatformInRow;
        // Never a platform that holds another train: the train runs on into it to a crash.
        const bool nextFree = next != nullptr && (next->heldTrain == nullptr || next->heldTrain == heldTrain);
        if (nextFree && next->trainCount > 0) {
            next->takeOverBraking(*heldTrain);
        }
    }
    TrackSection::removeTrain(backward);
    if (state == kDeparting) {
        if (drive != nullptr) {
            drive->switchOff();
        }
        if (!backward && trainCount > 0 && shuttle == 0) {
            // The departing train has gone and the next one already stands on the station (a
            // block brake held it with its front over the platform): it is received, instead
            // of the station departing for good with the wrong train on it.
            heldTrain = nullptr;
            state = kIdle;
            beginReceiving(false);
        }
    } else {
        state = kPassingThrough;
        --passesLeft;
    }
    if (trainCount == 0) {
        if (std::all_of(platform.begin(), platform.end(), [](const StationSection* each) { return each->trainCount == 0; })) {
            setPlatformDeparture(nullptr);
        }
        state = kIdle;
        if (heldTrain != nullptr && heldTrain->stationHolding == this) {
            heldTrain->stationHolding = nullptr;
        }
        heldTrain = nullptr;
    }
}
