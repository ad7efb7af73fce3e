/*
 * Runs a station as a state machine that takes one train in hand at a time. updateTrain runs for
 * each gear: it adds the brake and drive forces and, through receive and actByState, makes the
 * state changes that depend on the train. update runs on the clock and makes the others: harness,
 * gates, waiting time and the decision to dispatch. addTrain starts a reception and removeTrain
 * ends the cycle, back to kIdle once no train is left. The two sides meet in state, harnessClosed,
 * gatesClosed and seatContactsTrain, and the platform member keeps the train in hand.
 */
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
#include "model/simulation/Block.h"
#include "model/simulation/TrackSimulation.h"
#include "model/track/TrackSegment.h"
#include "model/train/Gear.h"
#include "model/train/Train.h"

namespace {

constexpr uint32_t kGateMs = 1200;
// One 1200th, so a gate travels from 0 to 1 in kGateMs.
constexpr float kGatePerMs = 0.00083333335f;
constexpr uint32_t kPlacedPauseMs = 3000;  // halved: 1.5 s with everything open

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

// Copies the settings through the setters and leaves out everything a ride changes. The copy gets
// devices and sounds of its own; setFlags makes its synchro device when the flag asks for one.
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

// Tells whether the brakes show, not whether they work: brakesEngaged looks only at the device, so
// hidden brakes still hold a train.
bool StationSection::hasBrakeDevice() const { return (stationFlags & kBrakesHidden) == 0 && brakes != nullptr; }

// A hidden drive still pushes trains; attachSimulation only makes it silent.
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
    // The synchro device exists exactly while the flag is set. One already there is kept, so
    // setting the same flags again does not lose its state.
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
    // The speeds and the launch settings below are stored even without a drive. An existing drive
    // only changes its kind, so the device itself stays the same object.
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

// Puts every value a ride changes back to its start: idle, no train, harness and gates closed. The
// base call comes first because the lines after it read simulation, which may be null.
void StationSection::attachSimulation(TrackSimulation* newSimulation) {
    TrackSection::attachSimulation(newSimulation);
    state = kIdle;
    arrivedBackward = 0;
    seatContactsTrain = nullptr;
    automaticDispatch = 1;
    trainPresent = 0;
    harnessClosed = 1;
    gatesClosed = 1;
    // 0 is closed and 1 is open.
    gatePosition = 0.0f;
    shuttle = simulation != nullptr ? simulation->shuttleMode : 0;
    passesLeft = shuttlePasses;
    if (synchroDevice != nullptr) {
        synchroDevice->setActive(false);
    }
    if (brakes != nullptr) {
        brakes->attach(0, middlePosition, true, !hasBrakeDevice());
    }
    // These are the values used unless zoneFractions replaces them.
    float stopFraction = 0.48f;
    float preFraction = 0.333f;
    section_devices::zoneFractions(simulation, stopFraction, preFraction);
    // The two stop zones mirror each other. With a fraction of 0.48, a station from 100 to 150
    // stops forward trains between 124 and 150 and backward ones between 100 and 126.
    stopZoneFrom = stopZoneStartOn(simulation);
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
        // The backward zone is counted from the end, so its From lies above its To, and preBrake
        // compares them in that order.
        backPreZoneFrom = end;
        backPreZoneTo = section_devices::wrapOnce(simulation, end - length * preFraction);
        // The gap between the limits keeps the brakes from switching on and off around one speed.
        // A speed of 5 with a hysteresis of 0.5 engages them above 5.5 and releases them below
        // 4.5.
        preBrakeUpper = preBrakeSpeed + preBrakeHysteresis;
        preBrakeLower = preBrakeSpeed - preBrakeHysteresis;
    }
    device_sound::place(harnessCloseSound, middlePosition);
    device_sound::place(harnessOpenSound, middlePosition);
    device_sound::place(stationSound, middlePosition);
    device_sound::playLooping(stationSound);
    if (simulation != nullptr) {
        platform.attach(*simulation);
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
    // With ready at 0, dispatchDecision sends no train off until the station is attached again.
    ready = 0;
    seatContactsTrain = nullptr;
    platform.detach();
    TrackSection::detachSimulation();
}

void StationSection::applyStyle(const CoasterStyle* style) { brakes = section_devices::makeBrakes(style); }

void StationSection::resetControl() { passesLeft = shuttlePasses; }

// Takes a train set down on the station, not one that rides in. Harness and gates start open and
// match the train's own harness position, so the cycle begins at the wait before closing and skips
// the reception.
void StationSection::onTrainEnter(Train* train) {
    TrackSection::onTrainEnter(train);
    platform.inHand = train;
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

// The forces go to this one gear, but state belongs to the whole station, so a change made at one
// gear already holds for the next gear in the same step. The order matters: first who has the
// train in hand, then brakes, then drive, then the state changes.
void StationSection::updateTrain(Gear* gear, Train* train, float, TrackSegment* segment) {
    // The seat-lock flags of the segment do not apply here: the station sets the contacts.
    if (gear == nullptr || train == nullptr) {
        return;
    }
    const float v = train->speed;
    // A train standing on the station without its entering gear ever coming in is received as
    // an arriving one; otherwise the idle station's closed brakes would hold it for good. The
    // gear that enters first in the direction of travel (the first gear forward, the last one
    // rolling back) is counted in by the step right after this call: counting it here too
    // would count the train twice.
    const bool enteringGear =
        train->gears.empty() || gear == (v >= 0.0f ? train->gears.front() : train->gears.back());
    if (state == kIdle && trainCount == 0 && !enteringGear) {
        addTrain(v < 0.0f);
    }
    const bool otherTrainInHand = platform.hasOtherTrainInHand(*train);
    if ((train->stationHolding != nullptr && train->stationHolding != this) || otherTrainInHand) {
        // Another station has the train in hand, or this one has another train in hand (a
        // train a block brake holds with its front over the platform, or one coming in while
        // the train in hand leaves): this one receives it once let go. Brakes this station
        // closed on a train of its own act on a second train's gears over them too, and a
        // platform another train still stands on brakes a train coming in.
        if ((platform.inHand != nullptr && platform.inHand != train && brakesEngaged()) || otherTrainInHand) {
            gear->deviceDeceleration += mainBrakeDeceleration;
        }
        return;
    }
    if (state == kReceiving) {
        platform.inHand = train;
    }
    // Added before the return below, so closed brakes also hold a train during an emergency stop
    // or while it passes through, when drive and state changes are skipped.
    if (brakesEngaged()) {
        gear->deviceDeceleration += mainBrakeDeceleration;
    }
    if (simulation == nullptr || simulation->emergencyStop != 0 || state == kPassingThrough) {
        return;
    }
    // A backward arrival that the brakes bring to rest has speed 0, not below 0: it must still
    // be tested against the backward stop zone, or it never counts as stopped and the station
    // waits in state 2 for ever.
    const bool backwardShuttle =
        shuttle != 0 && (v < 0.0f || (v == 0.0f && state == kReceiving && arrivedBackward != 0));
    if (drive != nullptr && drive->isActive()) {
        // Only a departing train gets the platform's push. A shuttle train rolling backward gets
        // it only with the launch on, and is otherwise driven towards -driveSpeed below.
        if (state == kDeparting && (launchEnabled != 0 || !backwardShuttle)) {
            if (v < 0.0f && shuttle == 0) {
                platform.noteRollBack(*train);
            }
            gear->gravityTerm += platform.departurePush(*train, launchEnabled != 0);
        } else if (backwardShuttle) {
            // Speeds are signed here. With a driveSpeed of 3, a train at -2 is pushed further
            // backward and one at -4 is pushed forward to slow it.
            if (v > -driveSpeed) {
                gear->gravityTerm -= driveAcceleration;
            } else if (v < -driveSpeed) {
                gear->gravityTerm += driveDeceleration;
            }
        } else {
            // An arriving train comes in no faster than the brakes can stop it in the zone.
            const float target = state == kReceiving ? platform.arrivalDriveSpeed() : driveSpeed;
            if (v < target) {
                gear->gravityTerm += driveAcceleration;
            } else if (v > target) {
                gear->gravityTerm -= driveDeceleration;
            }
        }
    } else if (shuttle != 0 && backwardLiftStart != 0 && state == kDeparting) {
        // With no drive running, a lift just before the station may pull the departing shuttle
        // train back up.
        TrackSection* previous = simulation->getPreviousSection(this);
        if (previous != nullptr && previous != this && previous->getKind() == kSectionLift) {
            pullByBackwardLift(*previous, *gear, v);
        }
    }
    const float speed = std::fabs(v);
    // Slows the arrival without switching the brake device on, so brakesEngaged stays false and
    // receive can still close the brakes when the train reaches the stop zone.
    if (state == kReceiving && !brakesEngaged() && platform.slowsArrivalForTheZone(*train, speed)) {
        gear->deviceDeceleration += mainBrakeDeceleration;
    }
    // Comes before receive, which takes the brakes over from the pre-brake once the train is in
    // the stop zone.
    preBrake(speed, train->position, backwardShuttle);
    // False means that the train now runs through, so there is no state left to act on.
    if (state == kReceiving && !receive(*train, backwardShuttle)) {
        return;
    }
    actByState(*train, segment);
}

void StationSection::preBrake(float speed, float p, bool backwardShuttle) {
    if (preBrakeEnabled == 0) {
        return;
    }
    // preBraking marks closed brakes as the pre-brake's own. Without that test, brakes closed for
    // the stop would open again as soon as the train fell below preBrakeLower.
    if (brakesEngaged() && preBraking != 0) {
        if (speed < preBrakeLower) {
            releaseBrakes();
            preBraking = 0;
        }
        return;
    }
    const bool inZone =
        backwardShuttle ? (backPreZoneTo < p && p < backPreZoneFrom) : (preZoneFrom < p && p < preZoneTo);
    if (inZone && speed > preBrakeUpper) {
        engageBrakes(speed);
        preBraking = 1;
    }
}

// Watches an arriving train until it stands. Returns false only when it lets the train run
// through; otherwise it closes the brakes in the stop zone and notes the stop once the speed is
// below 0.01.
bool StationSection::receive(Train& train, bool backwardShuttle) {
    const float speed = std::fabs(train.speed);
    const float p = train.position;
    const bool inStopZone = backwardShuttle ? (backStopZoneFrom < p && p < backStopZoneTo)
                                            : (stopZoneFrom < p && p < stopZoneTo && !platform.waitsForRearInside(train));
    if (inStopZone && !brakesEngaged() && !backwardShuttle && shuttle == 0 && !platform.canStop(train) &&
        !platform.runThroughTaken(train)) {
        // Braking would only send the train on at a crawl, to stand on the track beyond: it runs
        // through with the speed it came with. Never into a block another train holds, nor on
        // through a lift or platform that cannot stop it into one: there the platform brakes it
        // as hard as it can.
        runThrough();
        return false;
    }
    if (inStopZone) {
        // From here the brakes belong to the stop, and preBrake no longer releases them at its
        // lower limit.
        preBraking = 0;
        if (!brakesEngaged()) {
            // The drive goes off first, or it would push against the brakes.
            if (drive != nullptr) {
                drive->switchOff();
            }
            engageBrakes(speed);
        }
        train.stationHolding = this;
    }
    // A train the station's own brakes bring to rest is stopped here, even with its middle past
    // the stop zone: the brakes, engaged in the zone, keep acting on the cars still in the
    // station, and nothing would ever release a train that stopped outside the zone. The
    // emergency hold's brakes (holding) are not the station's stop.
    const bool heldByStation = inStopZone || (brakesEngaged() && holding == 0);
    if (heldByStation && speed < 0.01f) {
        noteStopped(train);
    }
    return true;
}

void StationSection::noteStopped(Train& train) {
    state = kStopped;
    ++train.stationStops;
    // Cleared at each stop so that kDeparting draws new car mass offsets once for the next
    // departure.
    train.stationFlag = false;
    if (brakes != nullptr) {
        brakes->setFrictionSpeed(0.0);
    }
}

// Holds the state changes that need the train itself; update makes those that need the clock. Some
// states pass between the two through harnessClosed, which is set here and read there.
void StationSection::actByState(Train& train, TrackSegment* segment) {
    switch (state) {
    case kReceiving:
        setSeatContacts(train, Gear::kContactLockSeats);
        break;
    case kStopped:
        // Waits for a step in which the station has not set this train's seat contacts. update
        // clears that record each step, so contacts set by an earlier gear delay the change until
        // the next step at most.
        if (!setSeatContactsThisStep(train)) {
            state = kSettling;
        }
        break;
    case kRestraintsOpening:
        // Set as soon as the opening starts, so update goes on to the waiting time without waiting
        // for the harness to be fully open.
        harnessClosed = 0;
        train.startOpeningHarness();
        break;
    case kRestraintsClosing:
        // Closing, unlike opening, is reported only when the harness has arrived, so the train
        // cannot be sent off with it still moving. The small tolerance stands for zero.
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
        // If kDispatching has just set the unlock contacts, the train stays held for the rest of
        // that step. With none set, the next gear may already release it.
        if (!setSeatContactsThisStep(train)) {
            train.stationHolding = nullptr;
            platform.decideDeparture(&train);
            // The departure is decided while the brakes still hold; only then do they open and the
            // drive start.
            releaseBrakes();
            if (drive != nullptr) {
                drive->switchOn();
                if (shuttle != 0) {
                    // Undoes the negative target that beginReceiving gives the drive for a
                    // backward arrival.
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
        // stationFlag lets this happen once per departure, although the case runs for every gear
        // in every step.
        if (!train.stationFlag) {
            train.stationFlag = true;
            train.randomizeCarMassOffsets();
        }
        break;
    default:
        break;
    }
}

// Pulls a train back as far as the lift's own speed. With a liftSpeed of 2, a train at -1 is
// pulled harder and one at -3 is slowed. A section that is no lift, or a lift not set to pull
// backward, does nothing.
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

// Draws a waiting time around the mean and keeps it within the limits, which are cut to whole
// milliseconds. With limits of 20 and 40 s, a draw of 47.3 gives 40000 ms. The maximum is applied
// last, so it wins over a larger minimum.
uint32_t StationSection::drawWaitMs() const {
    double seconds = vx3d::randomGaussian(meanWait, waitDeviation);
    const double low = std::trunc(static_cast<double>(minWait) * 1000.0) / 1000.0;
    const double high = std::trunc(static_cast<double>(maxWait) * 1000.0) / 1000.0;
    if (!std::isfinite(seconds)) {
        seconds = low;
    }
    seconds = std::max(seconds, low);
    seconds = std::min(seconds, high);
    // 4.0e6 s is 4.0e9 ms, which still fits in 32 bits.
    seconds = std::clamp(seconds, 0.0, 4.0e6);  // never a negative or wrapped unsigned wait
    return static_cast<uint32_t>(seconds * 1000.0);
}

void StationSection::update(uint32_t timeMs) {
    const uint32_t now = timeMs;
    // Unsigned subtraction stays right when the clock wraps: from 4294967000 to 704 gives 1000 ms.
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
        // Only the first step of an emergency stop records what was running and closes the brakes;
        // later steps would record the hold itself. The states stand still meanwhile, but
        // timerStart is not moved, so a running wait goes on counting.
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
    // Puts back only what the hold changed: brakes that were already closed stay closed, and a
    // drive that was off stays off.
    if (holding != 0) {
        holding = 0;
        if (brakesWereEngaged == 0) {
            releaseBrakes();
        }
        if (driveWasOn != 0 && drive != nullptr) {
            drive->switchOn();
        }
        // With no passes left, a shuttle train is received at its next arrival instead of running
        // through.
        passesLeft = 0;
    }
    switch (state) {
    case kPlaced:
        waitMs = kPlacedPauseMs;
        timerStart = now;
        state = kDwellSecondHalf;
        break;
    case kSettling:
        // Must be set before toggleHarness, which does nothing without a train present.
        trainPresent = 1;
        if (automaticDispatch != 0 && harnessClosed != 0) {
            toggleHarness();
        } else {
            state = kDispatchDecision;
        }
        break;
    // The drawn wait is split around the opening of the gates. For 20 s, they begin to open after
    // 10 s, take 1.2 s, and stay open for another 10 s because timerStart is set again.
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
            // After 600 ms this gives 0.5.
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
        // From here on the harness, the gates and dispatch refuse to act, since the train is on
        // its way out.
        trainPresent = 0;
        break;
    default:
        break;
    }
}

// Takes the ride as an argument, so the answer does not depend on the simulation this section is
// attached to.
float StationSection::stopZoneStartOn(const TrackSimulation* ride) const {
    float stopFraction = 0.48f;
    float preFraction = 0.333f;
    section_devices::zoneFractions(ride, stopFraction, preFraction);
    return section_devices::wrapOnce(ride, start + length * stopFraction);
}

// The state lasts until the last train has left, when removeTrain sets the station idle again.
// Until then updateTrain neither drives nor receives the train.
void StationSection::runThrough() {
    if (drive != nullptr) {
        drive->switchOff();
    }
    state = kPassingThrough;
}

bool StationSection::nextBlockHoldsOtherTrain() const { return platform.wayOnTaken(); }

// Asks the station that has the train in hand, whichever section the gear is on. False when no
// station holds the train, as the cast of a null pointer gives null.
bool StationSection::isPastHoldingPlatform(const Train& train, const Gear& gear) {
    const auto* holder = dynamic_cast<const StationSection*>(train.stationHolding);
    if (holder == nullptr || holder->simulation == nullptr) {
        return false;
    }
    return holder->platform.pastEnd(train, gear) >= 0.0f;
}

void StationSection::setSeatContacts(Train& train, int kind) {
    train.setGearContact(kind);
    seatContactsTrain = &train;
}

bool StationSection::setSeatContactsThisStep(const Train& train) const { return seatContactsTrain == &train; }

// Takes one step per call towards a departure: harness, then gates, then dispatch. Each closing
// movement leads back to this state, and a call that cannot go on leaves the state as it is, to be
// asked again in the next update.
void StationSection::dispatchDecision(uint32_t now) {
    // Under manual control the train waits here for dispatch.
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
        // A maxWait of 60 gives 60000 ms; a negative one counts as 0.
        const uint32_t timeout = static_cast<uint32_t>(std::max(0.0f, maxWait) * 1000.0f);
        // Registers once and then waits with the other stations. The grant is asked for again
        // below, so one that comes with this registration already counts in this step.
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
        // Leaves the group whether or not the train was sent, so the next departure registers
        // anew.
        simulation->unregisterSyncStation();
        synchroDevice->switchOff();
        return;
    }
    if (trainPresent != 0) {
        state = kDispatching;
    }
}

// Only starts the movement: actByState moves the train's harness and update waits for the result.
// Refused while the gates move or while the same movement is already under way.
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

// Refused while the harness moves, as toggleHarness is while the gates do, so the two never move
// at once. update moves the gates and sets gatesClosed when their time is up.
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

// Sends the train off at once, from whatever state the station is in, without the wait for other
// stations that dispatchDecision makes.
void StationSection::dispatch() {
    if (trainPresent == 0 || (simulation != nullptr && simulation->emergencyStop != 0) || nextBlockHoldsOtherTrain()) {
        return;
    }
    if (harnessClosed != 0 && gatesClosed != 0) {
        state = kDispatching;
    }
}

// The base class counts the train in any case, but only an idle station begins to receive it. One
// that comes while another is being handled is taken up in removeTrain.
void StationSection::addTrain(bool backward) {
    TrackSection::addTrain(backward);
    if (state != kIdle) {
        return;
    }
    beginReceiving(backward);
}

void StationSection::beginReceiving(bool backward) {
    // With two passes set, the train runs through twice, removeTrain counting each one down, and
    // is received the third time.
    if (shuttle != 0 && passesLeft > 0) {
        state = kPassingThrough;
        return;
    }
    if (drive != nullptr) {
        if (shuttle != 0 && backward) {
            drive->targetSpeed = -driveSpeed;
        }
        // During an emergency hold only the recorded state changes, so the drive starts and the
        // brakes open when update ends the hold, not before.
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
    platform.beginArrival();
    state = kReceiving;
}

void StationSection::removeTrain(bool backward) {
    TrackSection::removeTrain(backward);
    // Leaving in any other state than kDeparting counts as a pass, not as a departure.
    if (state == kDeparting) {
        if (drive != nullptr) {
            drive->switchOff();
        }
        if (!backward && trainCount > 0 && shuttle == 0) {
            // The departing train has gone and the next one already stands on the station (a
            // block brake held it with its front over the platform): it is received, instead
            // of the station departing for good with the wrong train on it.
            platform.inHand = nullptr;
            // beginReceiving is called directly because addTrain has already counted this train.
            // With nobody in hand, updateTrain takes the new train in hand at its next gear.
            state = kIdle;
            beginReceiving(false);
        }
    } else {
        state = kPassingThrough;
        --passesLeft;
    }
    if (trainCount == 0) {
        platform.decideDeparture(nullptr);
        state = kIdle;
        // Lets the train go only if this station still holds it; another one may have taken it
        // over by now.
        if (platform.inHand != nullptr && platform.inHand->stationHolding == this) {
            platform.inHand->stationHolding = nullptr;
        }
        platform.inHand = nullptr;
    }
}
